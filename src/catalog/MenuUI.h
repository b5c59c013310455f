#pragma once

#include "catalog/BaseUI.h"

namespace sparvo {

// The menu screen, which holds the gallery.
class MenuUI : public BaseUI<MenuUI> {
public:
    // The base show, then the board builders' leftovers are cleared.
    void Show() override;
};

}  // namespace sparvo
