/*
 * Picks the first entry of the built-in list and loads its text from the SVG folder.
 */
#include "app/MenuPicture.h"

#include "catalog/SplashDownload.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace sparvo {

std::optional<MenuPicture> MenuPicture::Read(const Resources& shipped) {
    std::string error;
    auto list = SplashDownload::ReadBuiltInList(&shipped, &error);
    if (!list || list->empty()) {
        Log::Error("the menu has no picture to open: ",
                   error.empty() ? "the built-in list is empty" : error);
        return std::nullopt;
    }
    MenuPicture picture;
    picture.picName = list->front()->picName;
    // A document that cannot be loaded becomes an empty string, so a returned picture may have a
    // name only.
    picture.document = shipped.LoadText("SVG/" + picture.picName).value_or("");
    return picture;
}

}  // namespace sparvo
