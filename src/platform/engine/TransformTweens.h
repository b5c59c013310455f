#pragma once

#include <memory>

#include "platform/engine/ShakeTween.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ValueTween.h"

namespace sparvo {

// How a rotation tween turns towards Euler angles.
enum class RotateMode {
    Fast,           // the shortest way on each axis
    FastBeyond360,  // the angles as given, whole turns included
    WorldAxisAdd,   // by the angles, about the world axes
    LocalAxisAdd,   // by the angles, about the object's own axes
};

// A tween of one placement value of a transform, read and written through the transform's own
// accessors rather than through functions held by the tween.
template <typename T, T (Transform::*Get)() const, void (Transform::*Set)(T)>
class TransformTween final : public ValueTween<T> {
public:
    TransformTween(Transform& transform, T endValue, float duration)
        : ValueTween<T>([&transform] { return (transform.*Get)(); }, &Write, &transform, endValue,
                        duration) {}

protected:
    void Apply(float t, int loop) override { Write(this->context(), this->ValueAt(t, loop)); }

private:
    static void Write(void* transform, T value) {
        (static_cast<Transform*>(transform)->*Set)(value);
    }
};

// Tweens of a transform; each has the transform as its target.
std::shared_ptr<ValueTween<Vector3>> DOMove(Transform& t, Vector3 to, float duration);
std::shared_ptr<ValueTween<Vector3>> DOLocalMove(Transform& t, Vector3 to, float duration);
std::shared_ptr<ValueTween<Vector3>> DORotate(Transform& t, Vector3 eulerDegrees, float duration,
                                              RotateMode mode = RotateMode::Fast);
std::shared_ptr<ValueTween<Vector3>> DOLocalRotate(Transform& t, Vector3 eulerDegrees,
                                                   float duration,
                                                   RotateMode mode = RotateMode::Fast);
std::shared_ptr<ValueTween<Quaternion>> DORotateQuaternion(Transform& t, Quaternion to,
                                                           float duration);
std::shared_ptr<ValueTween<Vector3>> DOScale(Transform& t, Vector3 to, float duration);
std::shared_ptr<ValueTween<Vector3>> DOScale(Transform& t, float to, float duration);

// Shakes of the local position, the local rotation (strength in degrees) and the local scale.
std::shared_ptr<ShakeTween> DOShakePosition(Transform& t, float duration,
                                            ShakeSettings settings = {});
std::shared_ptr<ShakeTween> DOShakeRotation(Transform& t, float duration,
                                            ShakeSettings settings = {});
std::shared_ptr<ShakeTween> DOShakeScale(Transform& t, float duration, ShakeSettings settings = {});

}  // namespace sparvo
