#pragma once

#include "catalog/screens/BaseUI.h"

namespace sparvo {

// The menu screen, which holds the gallery.
class MenuUI : public BaseUI<MenuUI> {
public:
    // The base show, then the board builders' leftovers are cleared and the painting screen
    // learns that the player is in the list.
    void Show() override;
};

}  // namespace sparvo
