#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Clock.h"

namespace sparvo {

struct PlayTimeDocument;

// When certified minors may play: all day on the listed holidays, and every day within one hour
// window of local time (from its beginning, up to but not at its end).
struct PlayTimeWindow {
    static constexpr std::string_view kHolidays =
        "0101,0102,0121,0122,0123,0124,0125,0126,0127,0405,0429,0430,0501,0502,0503,0622,0623,"
        "0624,0929,0930,1001,1002,1003,1004,1005,1006";
    static constexpr std::string_view kBegin = "20:00";
    static constexpr std::string_view kEnd = "21:00";

    std::vector<std::string> holidays;  // "MMdd"
    int beginSecond = 20 * 3600;
    int endSecond = 21 * 3600;

    // The regulation's own days and hours, each replaced by the document's when it gives a
    // usable one.
    static PlayTimeWindow From(const PlayTimeDocument* document);
    // "HH:mm" as seconds of the day.
    static std::optional<int> SecondOfDay(std::string_view hoursAndMinutes);
    // "MMdd,MMdd,...": nothing when an entry is not a month and day.
    static std::optional<std::vector<std::string>> ReadHolidays(std::string_view list);
    // An HTTP Date header ("Sun, 06 Nov 1994 08:49:37 GMT", or with "+0800") as local time.
    static std::optional<DateTime> FormattingGMT(std::string_view header);

    bool IsHoliday(const DateTime& local) const;
    bool InWindow(const DateTime& local) const;
    bool Allowed(const DateTime& local) const { return IsHoliday(local) || InWindow(local); }
    // Seconds from this time to the window's beginning and end (negative once passed).
    double BeginCheck(const DateTime& local) const;
    double EndCheck(const DateTime& local) const;
};

}  // namespace sparvo
