/*
 * Sends waves of sparkles out from the middle of its object. OnEnable starts the first wave,
 * Update repeats it while looping is set, and Play takes its images from Sparkle and sends them
 * off with Launch. The images stay in sparkles_ and serve again in the next wave, so a new wave
 * cuts short sparkles still in flight. OnDisable stops their tweens and hides them.
 */
#include "board/painting/BannerBurst.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

void BannerBurst::OnEnable() {
    waves_ = 0;
    Play();
}

void BannerBurst::OnDisable() {
    for (const Ref<Image>& sparkle : sparkles_)
        if (Image* image = sparkle.Get()) {
            // Launch animates the image, its transform and its RectTransform, so the tweens of all
            // three are stopped.
            world().tweens().KillTweens(*image);
            world().tweens().KillTweens(image->transform());
            if (auto* rect = image->gameObject().GetComponent<RectTransform>())
                world().tweens().KillTweens(*rect);
            image->gameObject().SetActive(false);
        }
}

void BannerBurst::Update() {
    if (!looping) return;
    sinceWave_ += world().time().deltaTime();
    // Play sets the timer back to 0, so time beyond the duration is not carried over: a wave due
    // at 0.60 s but sent at 0.65 s puts the next one due at 1.25 s.
    if (sinceWave_ >= duration) Play();
}

void BannerBurst::Play() {
    sinceWave_ = 0;
    ++waves_;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) Launch(Sparkle(i));
}

Image& BannerBurst::Sparkle(size_t index) {
    // A slot whose image is gone yields null and is filled again below with a new one.
    if (index < sparkles_.size())
        if (Image* image = sparkles_[index].Get()) return *image;
    GameObject& object = world().CreateObject("Sparkle" + std::to_string(index), &transform());
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                               {sparkleSize, sparkleSize});
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    // Sparkles must not catch taps meant for the elements beneath them.
    image.raycastTarget = false;
    if (index >= sparkles_.size()) sparkles_.resize(index + 1);
    sparkles_[index] = &image;
    return image;
}

void BannerBurst::Launch(Image& sparkle) {
    TweenManager& tweens = world().tweens();
    RectTransform* rect = sparkle.gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // Tweens left from an earlier wave would pull against the ones started below.
    tweens.KillTweens(sparkle);
    tweens.KillTweens(sparkle.transform());
    tweens.KillTweens(*rect);
    sparkle.gameObject().SetActive(true);
    const Color tint =
        colors.empty()
            ? Color::White()
            : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    sparkle.color = tint;
    const Vector2 way = Random::InsideUnitCircle();
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    // A point too close to the centre gives no usable direction, so that sparkle flies straight
    // up. Others are scaled to length 1: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8).
    const Vector2 direction =
        length > 0.01f ? Vector2{way.x / length, way.y / length} : Vector2{0, 1};
    // With a reach of 260 this is 117 to 260 units.
    const float distance = reach * Random::Range(0.45f, 1.0f);
    rect->anchoredPosition = {0, 0};
    sparkle.transform().SetLocalScale({1, 1, 1});
    sparkle.transform().SetLocalRotation(Quaternion::Identity());
    const float scale = Random::Range(0.6f, 1.2f);
    DOAnchorPos(*rect, {direction.x * distance, direction.y * distance}, duration)
        ->SetEase(Ease::OutCubic);
    // From full size the sparkle shrinks to between 0.15 and 0.3 of it.
    DOScale(sparkle.transform(), scale * 0.25f, duration)->SetEase(Ease::InQuad);
    DOLocalRotate(sparkle.transform(), {0, 0, Random::Range(-180.0f, 180.0f)}, duration);
    DOFade(sparkle, 0, duration)->SetEase(Ease::InQuad);
}

}  // namespace sparvo
