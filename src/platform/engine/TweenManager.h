#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ShakeTween.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ValueTween.h"

namespace sparvo {

class Time;

namespace tween_detail {

// Tweens are made in blocks of whole cache lines, carved in order from large slabs: the tweens of
// a frame's pass then lie together in memory, each starting on a line of its own, rather than
// scattered between the objects they animate. A freed block is reused for a tween of its size.
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes);

template <typename T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) { FreeBlock(block, n * sizeof(T)); }
    template <typename U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};

template <typename T, typename... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(BlockAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace tween_detail

// The tweens of one world: creates them, advances them once a frame, kills them by target.
class TweenManager {
public:
    explicit TweenManager(const Time& time) : time_(time) {}

    // A tween of any value through a getter and a setter. The target, when given, owns the tween
    // for KillTweens and ends it when destroyed.
    template <typename T>
    std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(T)> setter,
                                      std::type_identity_t<T> endValue, float duration,
                                      const Object* target = nullptr) {
        auto tween = tween_detail::MakeTween<ValueTween<T>>(std::move(getter), std::move(setter),
                                                            endValue, duration);
        Add(tween, target);
        return tween;
    }

    std::shared_ptr<ShakeTween> Shake(std::function<Vector3()> getter,
                                      std::function<void(Vector3)> setter, float duration,
                                      const ShakeSettings& settings,
                                      const Object* target = nullptr);
    SequencePtr NewSequence();

    // Kills every playing tween whose target is this object, and, for a game object, every tween
    // on one of its components. Returns how many.
    int KillTweens(const Object& target, bool complete = false);
    void KillAll(bool complete = false);

    // Advances every tween by the frame's scaled or unscaled time.
    void Update(float deltaTime, float unscaledDeltaTime);

    size_t ActiveCount() const;

private:
    void Add(const TweenPtr& tween, const Object* target);
    static void Advance(Tween& tween, float deltaTime, float unscaledDeltaTime);
    // The pass asks early for the memory of the tween this many places ahead, and for its
    // target's life token and the target itself when half as far, once the tween is there.
    static constexpr size_t kLookAhead = 16;
    static void PrefetchTween(const Tween& tween);
    static void PrefetchTarget(const Tween& tween);
    static bool BelongsTo(const Tween& tween, const Object& target);

    const Time& time_;
    std::vector<TweenPtr> tweens_;
    // The frame in which a tween was last added, and how many were listed before that frame's
    // first: those are the tweens that frame's pass plays.
    uint64_t addedFrame_ = 0;
    size_t addedBefore_ = 0;
};

}  // namespace sparvo
