#pragma once

namespace sparvo {

class GameObject;

// Placing the screen's pointers (the hint hand) over the elements they point at.
class UiPlacement {
public:
    // Puts a UI element over the middle of another one, whatever their parents.
    static void PlaceOver(GameObject& element, const GameObject& target);
};

}  // namespace sparvo
