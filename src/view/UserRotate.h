#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/PointerHandlers.h"

namespace sparvo {

class Transform;

// Turns an object (or `target`) as a finger drags over it: a drag's vertical motion turns it
// about x, its horizontal motion about y the other way, each only when `rotateSpeed` points along
// that axis.
class UserRotate : public Behaviour<UserRotate>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler {
public:
    enum class State { Normal = 0, Rotating = 1 };

    Ref<Transform> _target;
    Ref<Transform> target;  // turned instead of the object itself when set
    int space = 1;
    Vector3 rotateSpeed;
    float rotateSensitivity = 1;
    State myState = State::Normal;

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
};

}  // namespace sparvo
