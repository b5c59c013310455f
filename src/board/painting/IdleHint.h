#pragma once

namespace sparvo {

class GameObject;
class PaletteBar;

// The hint hand of an idle player: after some seconds without painting or choosing, it points at
// the find tool when a color is chosen (or about to be chosen by itself), else at the first color
// left to paint. It keeps its count in the screen's wait time.
class IdleHint {
public:
    static constexpr float kSeconds = 6;

    // What the hint looks at in one frame.
    struct Frame {
        float deltaTime = 0;
        bool findMarkerShown = false;  // the find tool points at the board already: no hint
        bool pictureComplete = false;
        bool colorChosen = false;  // or about to be chosen by itself
    };

    IdleHint(float& waitTime, GameObject* hand, const GameObject* findTool);

    void Tick(const Frame& frame, const PaletteBar& palette);
    // The player did something: the wait starts over and the hand goes.
    void Restart();
    void HideHand();

private:
    void PointAtFindTool();
    void PointAtFirstUnfinished(const PaletteBar& palette);

    float& waitTime_;
    GameObject* hand_;
    const GameObject* findTool_;
};

}  // namespace sparvo
