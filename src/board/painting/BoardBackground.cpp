/*
 * Fades the main camera's background from its present color with one tween at a time; without a
 * main camera nothing changes.
 */
#include "board/painting/BoardBackground.h"

#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace sparvo {

void BoardBackground::FadeTo(World& world, Color color, const Object& owner) {
    Camera* main = Camera::Main(world);
    if (!main) return;
    // The tween may outlast the camera, so both callbacks test this Ref before using it.
    Ref<Camera> ref(main);
    if (fade_) fade_->Kill();
    fade_ = world.tweens().To<Color>([ref] { return ref ? ref->backgroundColor : Color::Black(); },
                                     [ref](Color c) {
                                         if (ref) ref->backgroundColor = c;
                                     },
                                     color, kSeconds, &owner);
}

}  // namespace sparvo
