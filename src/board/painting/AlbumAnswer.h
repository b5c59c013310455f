#pragma once

#include <string>

namespace sparvo {

// The host's answer to an album save or a share ("0" done, "2" failed) as the toast the player
// sees, in English on an English system and in Chinese otherwise; empty for any other answer.
class AlbumAnswer {
public:
    static std::string ToastText(const std::string& answer, const std::string& systemLanguage);
};

}  // namespace sparvo
