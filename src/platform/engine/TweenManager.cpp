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
    // Tweens created during this pass begin with the next frame. The list may grow while a
    // callback runs, so each tween is reached by its index; none leaves the list before the pass
    // ends, so the tween stays alive while it plays.
    const size_t count = tweens_.size();
    size_t finished = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + kLookAhead < count) PrefetchTween(*tweens_[i + kLookAhead]);
        if (i + kLookAhead / 2 < count) PrefetchTargetLife(*tweens_[i + kLookAhead / 2]);
        Tween& tween = *tweens_[i];
        if (!tween.killed_ && !tween.inSequence_ && !tween.paused_ && tween.createdFrame_ < frame)
            Advance(tween, deltaTime, unscaledDeltaTime);
        finished += tween.killed_ || tween.inSequence_;
    }
    if (finished > 0)
        std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_ || t->inSequence_; });
}

void TweenManager::Advance(Tween& tween, float deltaTime, float unscaledDeltaTime) {
    const double position =
        tween.fullPosition_ + (tween.ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
    if (!tween.SeekWithinLoop(position)) tween.Seek(position);
    if (tween.complete_) tween.Finish();
}

void TweenManager::PrefetchTween(const Tween& tween) {
    // What a frame reads of a tween spans its first three cache lines.
    const char* at = reinterpret_cast<const char*>(&tween);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
}

void TweenManager::PrefetchTargetLife(const Tween& tween) {
    if (tween.targetToken_) __builtin_prefetch(tween.targetToken_.get());
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) n += !t->killed_ && !t->inSequence_ && t->TargetAlive();
    return n;
}

}  // namespace sparvo
