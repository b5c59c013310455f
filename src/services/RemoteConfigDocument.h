#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sparvo {

// The remote configuration document, checked whole before anything of it is used: a flat object
// whose switches are whole numbers (JSON numbers or digit strings) or texts. "brush_initial" and
// "find_initial" are required, and so is the configured version of the store channel the app
// runs on when that is one of "Huawei" ("HW_V"), "Xiaomi" ("XM_V") and "Vivo" ("Vivo_V"). An
// optional switch left out is nothing here, and its field keeps the value it has.
struct RemoteConfigDocument {
    std::optional<int> grcSwitch;                       // "grc_switch"
    std::optional<std::string> grcSwitchNetwork;        // "grc_switch_network"
    std::optional<int> tipRewardNumber;                 // "TipRewardNumber"
    std::optional<int> randomRewardNumber;              // "RandomRewardNumber"
    std::optional<int> sequinMat;                       // "ABTest_SequinMat"
    std::optional<int> showCommentFrequency;            // "ShowCommentFrequency"
    std::optional<int> firstShowCommentTemplateNumber;  // "FirstShowCommentTemplateNumber"
    std::optional<int> cycleShowCommentTemplateNumber;  // "CycleShowCommnetTemplateNumber"
    std::optional<int> interstitialInterval;            // "inters_interver"
    std::optional<int> firstInShowAds;                  // "F_I_S_A"
    std::optional<int> firstInitialEndCount;            // "first_initial_end_count"
    std::optional<int> splashFirst;                     // "splash_first"
    std::optional<std::string> fcmTime;  // "fcm_time": empty, or "yyyy-MM-dd[ HH:mm:ss]"
    int brushInitial = 1;                // "brush_initial"
    int findInitial = 1;                 // "find_initial"
    // The version configured for the channel read with; empty on other channels.
    std::string channelVersion;

    // Nothing, and why, when the text is not such a document for this channel.
    static std::optional<RemoteConfigDocument> Read(std::string_view text, std::string_view channel,
                                                    std::string* error = nullptr);
    // "HW_V", "XM_V" or "Vivo_V" for the three store channels that configure a version; empty
    // for any other.
    static std::string_view VersionKeyFor(std::string_view channel);
};

}  // namespace sparvo
