#pragma once

#include "platform/engine/Component.h"

namespace sparvo {

class GameObject;

// Alpha and input switches for a whole branch of the UI, multiplied with the groups above.
class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups at and above an object allow it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect At(const GameObject& object);
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class RectMask2D : public Behaviour<RectMask2D> {};

}  // namespace sparvo
