#include "platform/engine/TweenManager.h"

#include "platform/engine/Time.h"

namespace sparvo {

void TweenManager::Add(const TweenPtr& tween, const Object* target) {
    if (target) tween->SetTarget(*target);
    tween->createdFrame_ = time_.frameCount();
    tweens_.push_back(tween);
}

std::shared_ptr<ShakeTween> TweenManager::Shake(std::function<Vector3()> getter,
                                                std::function<void(Vector3)> setter, float duration,
                                                const ShakeSettings& settings,
                                                const Object* target) {
    auto tween =
        std::make_shared<ShakeTween>(std::move(getter), std::move(setter), duration, settings);
    Add(tween, target);
    return tween;
}

SequencePtr TweenManager::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence, nullptr);
    return sequence;
}

bool TweenManager::BelongsTo(const Tween& tween, const Object& target) {
    if (tween.target_ == &target) return true;
    // The target may be a component of the game object named.
    return tween.targetOwner_ == &target && tween.targetToken_->alive;
}

int TweenManager::KillTweens(const Object& target, bool complete) {
    int killed = 0;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenPtr tween = tweens_[i];
        if (tween->killed_ || tween->inSequence_ || !BelongsTo(*tween, target)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    std::vector<TweenPtr> all = tweens_;
    for (auto& tween : all) {
        if (!tween->inSequence_) tween->Kill(complete);
    }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    const uint64_t frame = time_.frameCount();
    // Tweens created during this pass begin with the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenPtr tween = tweens_[i];
        if (tween->killed_ || tween->inSequence_ || tween->paused_ || tween->createdFrame_ >= frame)
            continue;
        const float dt = tween->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime;
        tween->Seek(tween->fullPosition_ + dt);
        if (tween->complete_) tween->Finish();
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_ || t->inSequence_; });
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) n += !t->killed_ && !t->inSequence_ && t->TargetAlive();
    return n;
}

}  // namespace sparvo
