#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// The play-time regulation document, checked whole: "anti_addiction_switch", an array of
// {"channel": text, "openFcm": whole number} in the order they are tried, and "currencyAnti", an
// array of {"openFcm": whole number} whose first entry serves every channel not listed (it may be
// empty). Optional members set the minors' play time: "holidays", the month-and-day pairs
// ("0101,0501,...") on which minors play all day, and "playWindow", {"begin": "20:00", "end":
// "21:00"}, the hour of every day in which they play; left out, the regulation's own apply.
struct PlayTimeDocument {
    struct ChannelSwitch {
        std::string channel;
        int openFcm = 1;
    };

    std::vector<ChannelSwitch> switches;
    std::optional<int> otherChannels;
    std::optional<std::string> holidays;
    std::optional<std::string> windowBegin;
    std::optional<std::string> windowEnd;

    static std::optional<PlayTimeDocument> Read(std::string_view text,
                                                std::string* error = nullptr);
    // "openFcm" of the first switch whose channel equals this one in any case, else that of the
    // other channels; nothing when neither exists.
    std::optional<int> StateFor(std::string_view channel) const;
};

}  // namespace sparvo
