#pragma once

#include <functional>

#include "catalog/BaseUI.h"

namespace sparvo {

// The menu screen, which holds the gallery.
class MenuUI : public BaseUI<MenuUI> {
public:
    // The base show, then the board builders' leftovers are cleared.
    void Show() override;

    // Tells the painting screen that the player is in the list, while that screen exists.
    static inline std::function<void()> onShow;
};

}  // namespace sparvo
