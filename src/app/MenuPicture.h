#pragma once

#include <optional>
#include <string>

namespace sparvo {

class Resources;

// The picture the menu's Paint button opens: the first of the built-in list, with its document.
struct MenuPicture {
    std::string picName;
    std::string document;

    // Nothing, with the reason logged, when the built-in list has no picture.
    static std::optional<MenuPicture> Read(const Resources& shipped);
};

}  // namespace sparvo
