#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace sparvo {

// The addresses of the template documents and the first-run dates, set once per process when
// the loading scene starts, before the loader's first request.
class InitPref : public Behaviour<InitPref> {
public:
    static constexpr int initItemCount = 32;
    static constexpr std::string_view LastUpdateListDate = "LastUpdateListDate";
    static constexpr std::string_view LastListItemCount = "LastListItemCount";
    static inline std::string updateUrl;
    static inline std::string updateRandomUrl;
    // The list of the video-list test group b, whose templates carry preview videos.
    static inline std::string updateVideoListUrl;

    void Awake() override;

    // What Awake does, with the content server's base address and the system language given.
    static void Init(std::string_view contentServer, std::string_view systemLanguage);
    static bool IsChineseLanguage(std::string_view language);
};

}  // namespace sparvo
