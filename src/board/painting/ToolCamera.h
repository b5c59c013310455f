#pragma once

#include "platform/engine/Vector2.h"

namespace sparvo {

// The board camera's moves that the tools make: the find tool frames one sequin at the painting
// zoom, the magic wand shows the whole board. Without one registered the camera stays put.
class ToolCamera {
public:
    static constexpr float kGlideSeconds = 0.6f;

    virtual ~ToolCamera() = default;

    // Zooms to the painting zoom and centres on a board point over kGlideSeconds.
    virtual void FrameBoardPoint(Vector2 /*point*/) {}
    // Zooms out to the whole board, centred, over kGlideSeconds.
    virtual void ShowWholeBoard() {}
};

}  // namespace sparvo
