#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

namespace tween_detail {

inline float Lerp(float a, float b, float t) {
    return Mathf::LerpUnclamped(a, b, t);
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

template <typename T>
T Add(T a, T b) {
    return a + b;
}
inline Quaternion Add(Quaternion a, Quaternion b) {
    return b * a;
}

// start + (end - start) * loops, for incremental loops.
template <typename T>
T Advance(T start, T end, int loops) {
    return start + (end - start) * static_cast<float>(loops);
}
inline Quaternion Advance(Quaternion start, Quaternion end, int loops) {
    Quaternion step = end * start.Inverse();
    Quaternion q = start;
    for (int i = 0; i < loops; ++i) q = step * q;
    return q;
}

}  // namespace tween_detail

// A tween of one value read through a getter and written through a setter.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration),
          write_(&CallSetter),
          context_(&setter_),
          end_(endValue),
          setter_(std::move(setter)),
          getter_(std::move(getter)) {}

    // Called at start-up with the start and end values; may adjust the end (shortest turns).
    void SetStartupHook(std::function<void(T& start, T& end)> hook) {
        startupHook_ = std::make_unique<StartupHook>(std::move(hook));
    }

    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    // A value written by a plain function of a context, such as an object and its setter.
    using Writer = void (*)(void* context, T value);
    ValueTween(Getter getter, Writer write, void* context, T endValue, float duration)
        : Tween(duration),
          write_(write),
          context_(context),
          end_(endValue),
          getter_(std::move(getter)) {}

    void* context() const { return context_; }

    void Startup() override {
        start_ = getter_();
        if (relative()) end_ = tween_detail::Add(start_, end_);
        if (startupHook_ && *startupHook_) (*startupHook_)(start_, end_);
    }

    void Apply(float t, int loop) override { write_(context_, ValueAt(t, loop)); }

    // The value shown at eased fraction t of loop number `loop`.
    T ValueAt(float t, int loop) const {
        if (loopType() == LoopType::Incremental && loop > 0) {
            T from = tween_detail::Advance(start_, end_, loop);
            T to = tween_detail::Advance(start_, end_, loop + 1);
            return tween_detail::Lerp(from, to, t);
        }
        return tween_detail::Lerp(start_, end_, t);
    }

private:
    using StartupHook = std::function<void(T&, T&)>;

    static void CallSetter(void* setter, T value) { (*static_cast<Setter*>(setter))(value); }

    // What each frame reads, in the lines the tween's own state ends in.
    Writer write_;
    void* context_;
    T start_{};
    T end_;
    // Read only through write_ and at start-up.
    Setter setter_;
    Getter getter_;
    std::unique_ptr<StartupHook> startupHook_;  // few tweens have one
};

}  // namespace sparvo
