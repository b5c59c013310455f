#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

// A star that glints now and then, for decorating a scene: hidden until FlashAnim starts it, then
// a glint at a random moment within two minutes and another every one to two minutes.
class StarFlash : public Behaviour<StarFlash> {
public:
    Ref<SpriteRenderer> spriteRenderer;
    float waitTime = 120;

    void Start() override;
    void FlashAnim();
    void StopFlash();
    bool flashing() const { return blink_.IsRunning(); }
    int glints() const { return glints_; }

private:
    Routine Blink();
    void Glint(SpriteRenderer& star);
    void HideStar();

    RoutineHandle blink_;
    int glints_ = 0;
};

}  // namespace sparvo
