#pragma once

#include "platform/engine/Vector2.h"

namespace sparvo {

// One finger or mouse button on the screen. Positions are pixels from the bottom left.
struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the previous event of this pointer
    double pressTime = 0;
};

// Takes pointers from the input. Sinks are asked in order of priority (lowest first) whether they
// want a new pointer; the one that takes it gets its moves and its release.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual int pointerPriority() const = 0;
    virtual bool OnPointerDown(const Pointer& pointer) = 0;
    virtual void OnPointerMove(const Pointer& pointer) = 0;
    virtual void OnPointerUp(const Pointer& pointer, bool cancelled) = 0;
};

}  // namespace sparvo
