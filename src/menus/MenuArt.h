#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace sparvo {

// The menu's pictures, drawn by code the first time they are asked for. They are white (or
// white on clear) and take their colors from the images that show them, so that one picture
// serves both themes.
class MenuArt {
public:
    static SpritePtr Card();         // a rounded card, sliced by its corners
    static SpritePtr CardShadow();   // the card's soft shadow, sliced
    static SpritePtr Pill();         // a fully rounded bar, sliced: badges, buttons, bars
    static SpritePtr PopUpBox();     // a pop-up's rounded box, sliced
    static SpritePtr NewBadge();     // a star burst
    static SpritePtr RewardBadge();  // a play sign in a disc: watch an advert
    static SpritePtr DoneBadge();    // a check in a disc
    static SpritePtr Close();        // a cross
    static SpritePtr TabGallery();   // four tiles
    static SpritePtr TabWorks();     // a framed picture
    static SpritePtr TabCreation();  // a plus in a ring
    static SpritePtr TabChosen();    // the soft disc behind the chosen tab's icon
    static SpritePtr Gift();         // the daily task's gift box
    // A neutral card with three dots, shown while a thumbnail comes.
    static TexturePtr Loading();
    // The banner over the grid: a wide one for phones and a wider one for tablets.
    static SpritePtr BannerPhone();
    static SpritePtr BannerPad();
};

}  // namespace sparvo
