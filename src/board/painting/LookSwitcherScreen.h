#pragma once

namespace sparvo {

class GamingUI;
class Image;
class SequinSwitch;
class World;

// The look switcher as laid out on the painting screen: the look button beside the palette with
// its "new" mark and hint hand, the panel of the 22 looks above the palette, the unlock offer of
// the reward looks and the tip pop-up.
class LookSwitcherScreen {
public:
    // The looks a player unlocks by a rewarded advert while adverts are on.
    static bool IsRewardLook(int look);

    static SequinSwitch& Build(World& world, GamingUI& screen);
    // A look button's face that takes the shape of the player's first look (a disc, the stud's
    // diamond, the heart) and a highlight that lies flatter over the stud and the heart.
    static void DecorateForFirstLook(World& world, Image& face);
};

}  // namespace sparvo
