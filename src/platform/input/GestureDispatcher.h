#pragma once

#include <vector>

#include "platform/input/GestureRecognizer.h"
#include "platform/input/PointerSink.h"

namespace sparvo {

class World;

// Hands the touches that no UI element took to the registered gesture recognizers, and the
// mouse wheel to the pinch recognizers. A new touch sequence (the first finger down) starts every
// recognizer afresh.
class GestureDispatcher : public PointerSink {
public:
    explicit GestureDispatcher(World& world);
    ~GestureDispatcher() override;

    void Add(GestureRecognizer& recognizer);
    void Remove(GestureRecognizer& recognizer);
    void ResetAll();

    int pointerPriority() const override { return 100; }
    bool OnPointerDown(const Pointer& pointer) override;
    void OnPointerMove(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer, bool cancelled) override;

    const std::vector<Pointer>& touches() const { return touches_; }

private:
    void Changed();
    void Tick();

    World& world_;
    std::vector<GestureRecognizer*> recognizers_;
    std::vector<Pointer> touches_;
    int hook_ = 0;
};

}  // namespace sparvo
