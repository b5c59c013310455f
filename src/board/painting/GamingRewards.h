#pragma once

#include <string>
#include <vector>

#include "board/painting/PaintingRewards.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

class GameObject;
class GamingTools;
class GamingUI;
class RectTransform;
class RewardedAdverts;
class Text;

// The ways the painting screen pays out tool charges: the treasure chest, ready every 800 painted
// sequins (the first one free, later ones for a rewarded advert) with 2 charges of a random tool;
// the random reward that floats across the screen when the player has been idle on a nearly
// finished color, up to three times a picture; and the rewarded adverts the tools ask for. A
// grant shows as a "+n" badge that grows and flies to its tool, whose count rises when it lands.
class GamingRewards : public Behaviour<GamingRewards>, public PaintingRewards {
public:
    enum class RandomRewardType {
        FirstShow = 0,
        SecondShow_60 = 1,
        SecondShow_120 = 2,
        ThirdShow_60 = 3,
        ThirdShow_120 = 4,
        CanNotShow = 5
    };
    enum class Tool { Find, MagicWand };

    static constexpr int kChestCharges = 2;
    static constexpr double kIdleSeconds = 10;
    static constexpr float kFlightLegSeconds = 4;
    static constexpr double kChestTipSeconds = 5;
    static constexpr Vector2 kCanvas{1080, 1920};

    // Scene -------------------------------------------------------------------------------------
    Ref<GamingUI> screen;
    Ref<GamingTools> tools;
    Ref<GameObject> VideoBagTool;      // the chest button
    Ref<GameObject> ADTans, NumberBG;  // its advert badge and its "free" badge
    Ref<GameObject> TreasureChest;     // the chest's picture, which wobbles while a chest is ready
    Ref<GameObject> VideoBagTips;
    Ref<GameObject> showRewardImage, tipsTool, magicWandTool;  // the chest's prize picture
    Ref<GameObject> rewardPref;                                // the floating random reward
    Ref<GameObject> rewardLightPre, rewardBrushPre;            // the "+n" badges of the two tools
    Ref<RectTransform> propTransform, propTransform_1;         // where the badges land
    Ref<Text> rewardAddNumberText_tip, rewardAddNumberText_magicWand;

    // State -------------------------------------------------------------------------------------
    bool ShowVideoTips = true;
    RandomRewardType type = RandomRewardType::CanNotShow;
    float countDown = 0;
    bool canStartNextRewardCountDown = false;
    bool randomRewardIsShowing = false;
    bool hasClickRandomReward = false;
    Ref<GameObject> randomReward;
    std::vector<Vector2> movePoints;

    // The chest.
    void Show_bgAD(int count);
    void AD_Prop();
    void AD_PropsAbtain(int count);
    void TreasureChestRange();
    void VideoActive();
    void RewardActive();
    void CloseTips();
    void SetTipsValue() { ShowVideoTips = true; }
    bool ChestReady() const;

    // The random reward.
    void ShowRandomProp();
    std::vector<Vector2> GetMovePositions(int side) const;
    void CheckState();
    void OnClickRandomReward();

    void RewardPropAnimation(int number, Tool tool);

    // As the painting screen sees the rewards.
    void ShowChestReady(int count) override { Show_bgAD(count); }
    void StartRandomRewardWatch() override;
    void PrepareRandomReward() override;
    void StopRandomReward() override;
    void StopRandomRewardEligibility() override;
    void OnCompleteReward() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    RewardedAdverts& Adverts() const;
    bool AdvertsOn() const;
    void ResetChest();
    void Wobble(bool on);
    int CountChest();
    void OpenFreeChest();
    void GrantChest();
    void ShowPrize(GameObject* picture);
    void MissedRandomReward();
    void TakenRandomReward();
    void DestroyRandomReward();
    void AfterPropGrant();
    // The reward's events, and the charges it brought to a tool.
    void ReportGrant(const std::string& reward, const std::string& tool, const std::string& from,
                     int number);
    std::string PicName() const;
    Routine CheckTimeOut();
    Routine CountDownNextCheck();
    Routine ObjMove(Ref<GameObject> reward);
    Routine FlyBadge(Ref<GameObject> badge, int number, Tool tool);
    Routine After(double seconds, void (GamingRewards::*step)());

    RoutineHandle watch_, countdown_, flight_, chestTip_;
    Vector2 flightPosition_;
};

}  // namespace sparvo
