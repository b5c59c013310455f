#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace sparvo {

// One look of the switcher: chosen, it shows its selection frame and asks the switcher to put
// its look on the board; a reward look shows the advert badge while it is locked.
class ToggleSequinSwitch : public Behaviour<ToggleSequinSwitch> {
public:
    int sequinMatAB = 0;
    bool IsReward = false;
    Ref<Toggle> toggle;
    Ref<ToggleGroup> toggleGroup;
    Ref<Image> selectImg;  // the image of the second child
    Ref<Image> rewardicon;
    Ref<Image> lookImage;  // the look's own picture

    void Awake() override;
    void OnDestroy() override;

    void SetUp(bool select);
    void SetRewardIcon(bool locked);
    void ValueChanged(bool on);

    void RemapReferences(const CloneMap& map) override;

private:
    int listener_ = -1;
};

}  // namespace sparvo
