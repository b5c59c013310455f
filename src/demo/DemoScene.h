#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

class World;
class Camera;

// The engine's showcase until the game's own scenes come: a board of round sprites under a
// perspective camera that gestures (or the mouse) pan and zoom, and a canvas with a scrolling row
// of color toggles, a Chinese and English text and a button.
class DemoBoard : public Behaviour<DemoBoard> {
public:
    Camera* camera = nullptr;
    std::vector<SpriteRenderer*> dots;
    std::vector<int> colorOf;  // palette index of each dot
    std::vector<Color> palette;
    int selected = -1;

    void Start() override;
    void OnDestroy() override;
    void Select(int color);
    void Shuffle();
    void Paint();

private:
    void OnPress(GestureRecognizer& g);
    void OnPan(GestureRecognizer& g);
    void OnPinch(GestureRecognizer& g);
    void PanByPixels(float dx, float dy);

    PanGestureRecognizer pan_;
    PressGestureRecognizer press_;
    PinchGestureRecognizer pinch_;
};

// Builds the scene into the world; `dots` sprites on the board.
DemoBoard& BuildDemoScene(World& world, int dots = 5000);

}  // namespace sparvo
