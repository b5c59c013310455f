/*
 * Makes the tweens and shakes that animate a transform's position, rotation and scale, through the
 * tween manager of the world the transform lives in. Values that one pair of accessors can read
 * and write go through Place, while Euler rotations and shakes use lambdas over a raw pointer.
 * Those lambdas do not keep the transform alive: they depend on it also being passed as the
 * tween's target, whose end stops the tween.
 */
#include "platform/engine/TransformTweens.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {

TweenManager& TweensOf(Transform& t) {
    return t.world().tweens();
}

// The accessors are template arguments, so their signatures must match exactly: a getter that
// returns a const reference, for instance, does not compile here.
template <typename T, T (Transform::*Get)() const, void (Transform::*Set)(T)>
std::shared_ptr<ValueTween<T>> Place(Transform& t, T to, float duration) {
    return TweensOf(t).Make<TransformTween<T, Get, Set>>(&t, t, to, duration);
}

// Turns the end angles into the shortest way from the start, axis by axis.
void ShortestTurn(Vector3& start, Vector3& end) {
    // From 350 to 10 degrees the difference is 20, so the end becomes 370 and the axis turns
    // forward by 20 rather than back by 340.
    end = {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
           start.z + Mathf::DeltaAngle(start.z, end.z)};
}

std::shared_ptr<ValueTween<Vector3>> RotateTween(Transform& t, Vector3 euler, float duration,
                                                 RotateMode mode, bool local) {
    // The lambdas copy this pointer; capturing `t` by value would copy the transform itself.
    auto* tr = &t;
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
        // Tweens the angle turned so far; each step applies it on top of the starting rotation.
        auto startRotation = std::make_shared<Quaternion>();
        // Shared, because the getter, the setter and the startup hook outlive this call and must
        // all see the same state.
        auto turned = std::make_shared<Vector3>();
        const bool worldAxes = mode == RotateMode::WorldAxisAdd;
        auto tween = TweensOf(t).To<Vector3>(
            [turned] { return *turned; },
            [=](Vector3 v) {
                *turned = v;
                Quaternion turn = Quaternion::Euler(v);
                // A turn multiplied on the left is about the fixed outer axes, on the right about
                // the object's own. With `local`, the outer axes are the parent's.
                Quaternion q = worldAxes ? turn * *startRotation : *startRotation * turn;
                local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
            },
            euler, duration, &t);
        // The rotation is captured when the tween starts, so turns made during a delay are kept.
        // Starting from zero makes the end the whole angle to turn: 720 gives two full turns.
        tween->SetStartupHook([=](Vector3& start, Vector3&) {
            *startRotation = local ? tr->localRotation() : tr->rotation();
            start = {};
        });
        return tween;
    }
    auto tween = TweensOf(t).To<Vector3>(
        [=] { return local ? tr->localEulerAngles() : tr->eulerAngles(); },
        [=](Vector3 v) { local ? tr->SetLocalEulerAngles(v) : tr->SetEulerAngles(v); }, euler,
        duration, &t);
    // FastBeyond360 skips this, so going from 0 to 720 really passes through both turns.
    if (mode == RotateMode::Fast) tween->SetStartupHook(ShortestTurn);
    return tween;
}

}  // namespace

std::shared_ptr<ValueTween<Vector3>> DOMove(Transform& t, Vector3 to, float duration) {
    return Place<Vector3, &Transform::position, &Transform::SetPosition>(t, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> DOLocalMove(Transform& t, Vector3 to, float duration) {
    return Place<Vector3, &Transform::localPosition, &Transform::SetLocalPosition>(t, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> DORotate(Transform& t, Vector3 eulerDegrees, float duration,
                                              RotateMode mode) {
    return RotateTween(t, eulerDegrees, duration, mode, false);
}

std::shared_ptr<ValueTween<Vector3>> DOLocalRotate(Transform& t, Vector3 eulerDegrees,
                                                   float duration, RotateMode mode) {
    return RotateTween(t, eulerDegrees, duration, mode, true);
}

std::shared_ptr<ValueTween<Quaternion>> DORotateQuaternion(Transform& t, Quaternion to,
                                                           float duration) {
    return Place<Quaternion, &Transform::rotation, &Transform::SetRotation>(t, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> DOScale(Transform& t, Vector3 to, float duration) {
    return Place<Vector3, &Transform::localScale, &Transform::SetLocalScale>(t, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> DOScale(Transform& t, float to, float duration) {
    return DOScale(t, Vector3{to, to, to}, duration);
}

std::shared_ptr<ShakeTween> DOShakePosition(Transform& t, float duration, ShakeSettings settings) {
    auto* tr = &t;
    return TweensOf(t).Shake([tr] { return tr->localPosition(); },
                             [tr](Vector3 v) { tr->SetLocalPosition(v); }, duration, settings, &t);
}

std::shared_ptr<ShakeTween> DOShakeRotation(Transform& t, float duration, ShakeSettings settings) {
    // Shakes angles around the starting rotation, so that the shake ends exactly where it began.
    auto* tr = &t;
    auto startRotation = std::make_shared<Quaternion>();
    // This getter also has a side effect: it stores the base rotation and reports zero, so the
    // shaken value is a pure angle offset. It has to run before the setter, which builds on that
    // stored rotation.
    auto tween = TweensOf(t).Shake(
        [tr, startRotation] {
            *startRotation = tr->localRotation();
            return Vector3{};
        },
        [tr, startRotation](Vector3 v) {
            // A zero offset is the identity turn, which gives back the starting rotation.
            tr->SetLocalRotation(*startRotation * Quaternion::Euler(v));
        },
        duration, settings, &t);
    return tween;
}

std::shared_ptr<ShakeTween> DOShakeScale(Transform& t, float duration, ShakeSettings settings) {
    auto* tr = &t;
    return TweensOf(t).Shake([tr] { return tr->localScale(); },
                             [tr](Vector3 v) { tr->SetLocalScale(v); }, duration, settings, &t);
}

}  // namespace sparvo
