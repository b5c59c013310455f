/*
 * Picks a fixed toast text by answer code, in English only when the language is exactly "English".
 */
#include "board/painting/AlbumAnswer.h"

namespace sparvo {

std::string AlbumAnswer::ToastText(const std::string& answer, const std::string& systemLanguage) {
    const bool english = systemLanguage == "English";
    if (answer == "0") return english ? "Saved!" : "保存成功";
    if (answer == "2") return english ? "Fail to save!" : "保存失败";
    return {};
}

}  // namespace sparvo
