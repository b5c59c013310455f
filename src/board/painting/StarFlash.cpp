/*
 * Makes a star sprite glint briefly at random intervals. FlashAnim starts the endless Blink
 * routine, which alternates Glint and HideStar, and StopFlash ends it and leaves the star
 * transparent.
 */
#include "board/painting/StarFlash.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/render/RenderTweens.h"

namespace sparvo {

namespace {

constexpr float kGlintSeconds = 0.4f;
constexpr float kGlintDistance = 0.331f;

}  // namespace

void StarFlash::Start() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    HideStar();
}

void StarFlash::FlashAnim() {
    if (blink_.IsRunning()) StopRoutine(blink_);
    blink_ = StartRoutine(Blink());
}

void StarFlash::StopFlash() {
    if (blink_.IsRunning()) StopRoutine(blink_);
    blink_ = {};
    HideStar();
}

void StarFlash::HideStar() {
    if (SpriteRenderer* star = spriteRenderer.Get()) {
        // Running tweens go first, or a fade still under way would raise the alpha again.
        world().tweens().KillTweens(*star);
        star->color.a = 0;
    }
}

Routine StarFlash::Blink() {
    // The first wait starts anywhere from 0 to 120 seconds, so stars started together do not glint
    // together.
    co_await WaitSeconds(Random::Range(0.0f, 120.0f));
    for (;;) {
        if (SpriteRenderer* star = spriteRenderer.Get()) Glint(*star);
        co_await WaitSeconds(kGlintSeconds);
        HideStar();
        co_await WaitSeconds(Random::Range(60.0f, 120.0f));
    }
}

// The same glint as a painted sequin's star.
void StarFlash::Glint(SpriteRenderer& star) {
    ++glints_;
    Transform& t = star.transform();
    t.SetLocalRotation(Quaternion::Identity());
    DOLocalRotate(t, {0, 0, Random::Range(0.0f, 60.0f)}, kGlintSeconds);
    // Normalizing puts the star on a circle of radius kGlintDistance around its parent's origin,
    // not somewhere inside it.
    const Vector2 direction = Random::InsideUnitCircle().Normalized();
    t.SetLocalPosition({direction.x * kGlintDistance, direction.y * kGlintDistance, 0});
    t.SetLocalScale(Vector3::One());
    DOScale(t, Random::Range(4.0f, 7.0f), kGlintSeconds);
    star.color.a = 0;
    // Two yoyo loops of 0.2 seconds fade in and out again, filling the 0.4 seconds that Blink
    // waits before it hides the star.
    DOFade(star, 1, kGlintSeconds / 2)->SetLoops(2, LoopType::Yoyo)->SetEase(Ease::OutQuad);
}

}  // namespace sparvo
