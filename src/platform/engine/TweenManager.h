#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/robin_map.h>

#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ShakeTween.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ValueTween.h"

namespace sparvo {

class Time;
class World;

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
    // The tweens of `world`, whose objects' ends it hears of through TargetGone.
    TweenManager(const Time& time, const World& world) : time_(time), world_(world) {}
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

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

    // A tween of a kind of its own, made from `args`; the target as for To.
    template <typename TweenType, typename... Args>
    std::shared_ptr<TweenType> Make(const Object* target, Args&&... args) {
        auto tween = tween_detail::MakeTween<TweenType>(std::forward<Args>(args)...);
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
    int KillTweens(const Object& target, bool complete = false) {
        const auto aimed = aimedAt_.find(&target);
        return aimed == aimedAt_.end() ? 0 : KillAimingAt(target, aimed->second, complete);
    }
    void KillAll(bool complete = false);

    // Told by the world of each object it destroys, before the object is freed: a tween aiming at
    // it ends when next advanced.
    void TargetGone(const Object& object) {
        if (aimedAt_.find(&object) != aimedAt_.end()) ++targetsGone_;
    }

    // Advances every tween by the frame's scaled or unscaled time.
    void Update(float deltaTime, float unscaledDeltaTime);

    size_t ActiveCount() const;

private:
    friend class Tween;

    void Add(const TweenPtr& tween, const Object* target);
    // Keeps aimedAt_ as a tween is listed, retargeted and dropped.
    void Count(Tween& tween);
    bool Watches(const Tween& tween) const;
    void Uncount(const Tween& tween);
    void CountAt(const Object* key, int change);
    void Drop(Tween& tween);
    // Kills the playing tweens of the `aiming` listed tweens that aim at the target.
    int KillAimingAt(const Object& target, uint32_t aiming, bool complete);
    static void Advance(Tween& tween, float deltaTime, float unscaledDeltaTime, bool checkTarget);
    // The pass asks early for the memory of the tween this many places ahead, and for its target
    // (and the target's life token, when no one tells of the target's end) when half as far.
    static constexpr size_t kLookAhead = 16;
    static void PrefetchTween(const Tween& tween);
    static void PrefetchTarget(const Tween& tween);
    static bool BelongsTo(const Tween& tween, const Object& target);

    const Time& time_;
    const World& world_;
    std::vector<TweenPtr> tweens_;
    // How many listed tweens have each object as their target or as the game object of their
    // component target: killing by an object no tween aims at looks at no tween. The keys are
    // only compared, never followed: an object may be gone while its tweens are still listed.
    struct AddressHash {
        // Objects are aligned: their low address bits say little, so every bit is mixed in.
        std::size_t operator()(const Object* key) const {
            uint64_t x = reinterpret_cast<uintptr_t>(key);
            x ^= x >> 33;
            x *= 0xff51afd7ed558ccdULL;
            return static_cast<std::size_t>(x ^ (x >> 33));
        }
    };
    tsl::robin_map<const Object*, uint32_t, AddressHash> aimedAt_;
    uint64_t countChanges_ = 0;
    // Targets of listed tweens the world has destroyed, and how many of them a pass had looked
    // for: while they differ, each tween advanced looks at its target's life.
    uint64_t targetsGone_ = 0;
    uint64_t targetsChecked_ = 0;
    // The frame in which a tween was last added, and how many were listed before that frame's
    // first: those are the tweens that frame's pass plays.
    uint64_t addedFrame_ = 0;
    size_t addedBefore_ = 0;
};

}  // namespace sparvo
