#pragma once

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
        auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue,
                                                     duration);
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
    // Tweens sit apart on the heap: the pass asks early for the memory of the tween this many
    // places ahead, and for its target's life token when half as far, once the tween is there.
    static constexpr size_t kLookAhead = 16;
    static void PrefetchTween(const Tween& tween);
    static void PrefetchTargetLife(const Tween& tween);
    static bool BelongsTo(const Tween& tween, const Object& target);

    const Time& time_;
    std::vector<TweenPtr> tweens_;
};

}  // namespace sparvo
