#pragma once

namespace sparvo {

class CanvasGroup;

// A screen of the game scene: shown and hidden by its canvas group, never unloaded.
class ScreenBase {
public:
    virtual ~ScreenBase() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // Alpha 1 and pointer input on; alpha 0 and pointer input off.
    static void ShowGroup(CanvasGroup* group);
    static void HideGroup(CanvasGroup* group);
};

}  // namespace sparvo
