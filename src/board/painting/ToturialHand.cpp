/*
 * Loops a tapping motion on the hand's scale: enabling the object starts Tapping, and each round
 * presses in, calls PlayParticle for the ring and particles, and lets go.
 */
#include "board/painting/ToturialHand.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

void ToturialHand::Awake() {
    if (!particle) particle = gameObject().GetComponentInChildren<ParticleSystem>(true);
}

void ToturialHand::OnEnable() {
    StartRoutine(Tapping());
}

void ToturialHand::PlayParticle() {
    ++taps_;
    if (ParticleSystem* ps = particle.Get()) ps->Play();
    if (Image* r = ring.Get()) {
        Transform& t = r->transform();
        // The scale tween belongs to the transform and the fade to the image, so both must be
        // stopped before the ring restarts.
        world().tweens().KillTweens(t);
        world().tweens().KillTweens(*r);
        t.SetLocalScale({0.3f, 0.3f, 1});
        r->color.a = 0.9f;
        DOScale(t, 1.2f, 0.5f)->SetEase(Ease::OutQuad);
        DOFade(*r, 0, 0.5f);
    }
}

Routine ToturialHand::Tapping() {
    Transform& t = transform();
    for (;;) {
        world().tweens().KillTweens(t);
        t.SetLocalScale(Vector3::One());
        DOScale(t, 0.85f, 0.25f)->SetEase(Ease::InOutSine);
        co_await WaitSeconds(0.25);
        PlayParticle();
        DOScale(t, 1, 0.25f)->SetEase(Ease::InOutSine);
        // The release takes the first 0.25 s of this wait and the hand rests for 0.5 s, which
        // makes about one tap a second.
        co_await WaitSeconds(0.75);
    }
}

void ToturialHand::RemapReferences(const CloneMap& map) {
    map.Remap(particle);
    map.Remap(ring);
}

}  // namespace sparvo
