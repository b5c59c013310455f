#pragma once

#include <string>

#include "platform/engine/Color.h"

namespace sparvo {

class RectTransform;

// What the painting screen asks of the sequin-look switcher and its tutorial.
class PaintingLooks {
public:
    virtual ~PaintingLooks() = default;

    virtual void ChangeColor(Color /*color*/, bool /*b*/) {}
    virtual void SetSequinType(const std::string& /*picName*/) {}
    virtual void RefreshRewardIcons() {}
    virtual void SaveType() {}
    virtual float PanelAlpha() const { return 0; }
    virtual void ClosePanel() {}
    // Opens the switcher over the painting screen, or over the share screen with its background
    // mirrored and the icons white.
    virtual void ShowSwitcher(bool /*inShare*/) {}
    virtual RectTransform* ScrollBg() const { return nullptr; }
    virtual RectTransform* SequinView() const { return nullptr; }
    virtual void RestartTutorial() {}
    virtual void StopTutorial() {}
    virtual bool TutorialHandActive() const { return false; }
};

}  // namespace sparvo
