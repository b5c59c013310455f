#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Tween.h"

namespace sparvo {

class Object;
class World;

// The main camera's background behind the board, faded from one color to the next. The fade is
// its own: the camera's moves stop every tween on the camera.
class BoardBackground {
public:
    // A new fade replaces the one under way; `owner` is the tween's target.
    void FadeTo(World& world, Color color, const Object& owner);

private:
    static constexpr float kSeconds = 0.3f;

    TweenPtr fade_;
};

}  // namespace sparvo
