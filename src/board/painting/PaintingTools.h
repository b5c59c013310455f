#pragma once

namespace sparvo {

// What the painting screen asks of the find tool and the magic wand.
class PaintingTools {
public:
    virtual ~PaintingTools() = default;

    virtual void HideMaskButton() {}
    // A new picture: the chest tip may show, the wand's run counter is 0, its timer is full and
    // hidden.
    virtual void ResetForPicture() {}
    virtual void RefreshButtons() {}
    virtual void ShowMagicWandButton() {}
    virtual void ShowMagicWandIntro() {}
    virtual void ForgetFindRoutine() {}
    virtual void StartMagicWand() {}
    virtual void HideNoRewardTip() {}
    virtual void MakeFindToolInteractable() {}
};

}  // namespace sparvo
