#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// A panel that slides down into view and back up out of it.
class WarningPanel : public Behaviour<WarningPanel> {
public:
    static constexpr float kTravel = 2560;
    Ref<RectTransform> movePanel;

    void ShowPanel();
    // Slides up, then the panel's object is deactivated and destroyed.
    void HidePanel();
    void RemapReferences(const CloneMap& map) override;

private:
    Vector2 rest_;
    bool restKnown_ = false;
};

}  // namespace sparvo
