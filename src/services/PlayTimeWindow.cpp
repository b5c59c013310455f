/*
 * Works out the holidays and the daily window in which minors may play, and tests local times
 * against them. From starts with the built-in values and replaces the holidays and the window
 * separately, so a fault in one does not cost the other. FormattingGMT turns a server's Date
 * header into the local time that the checks expect. Window times are compared as seconds since
 * midnight, holidays as "MMdd" texts.
 */
#include "services/PlayTimeWindow.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/engine/Log.h"
#include "services/PlayTimeDocument.h"

namespace sparvo {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; callers check it or take it from kMonths
    // first.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads exactly count digits, with no sign or space allowed. On failure value may hold a partial
// number, so it counts only when the result is true.
bool Digits(std::string_view text, size_t from, size_t count, int& value) {
    if (from + count > text.size()) return false;
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

int SecondsOfDay(const DateTime& t) {
    return t.hour * 3600 + t.minute * 60 + t.second;
}

// "+0800" or "-0530" as minutes east of UTC; "GMT" and "UT" are 0.
std::optional<int> ZoneMinutes(std::string_view zone) {
    if (zone == "GMT" || zone == "UT" || zone == "UTC") return 0;
    int hhmm = 0;
    if (zone.size() != 5 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 4, hhmm))
        return std::nullopt;
    // Refuses minutes of 60 or more and hours above 14. "-0530" reads as 530, gives 5 * 60 + 30 =
    // 330 and returns -330.
    if (hhmm % 100 >= 60 || hhmm / 100 > 14) return std::nullopt;
    const int minutes = hhmm / 100 * 60 + hhmm % 100;
    return zone[0] == '-' ? -minutes : minutes;
}

}  // namespace

std::optional<int> PlayTimeWindow::SecondOfDay(std::string_view text) {
    int hours = 0, minutes = 0;
    // "24:00" is allowed, and no later time, so that a window can end with the day at 86400;
    // "20:30" gives 73800.
    if (text.size() != 5 || text[2] != ':' || !Digits(text, 0, 2, hours) ||
        !Digits(text, 3, 2, minutes) || hours > 24 || minutes > 59 || (hours == 24 && minutes != 0))
        return std::nullopt;
    return hours * 3600 + minutes * 60;
}

std::optional<std::vector<std::string>> PlayTimeWindow::ReadHolidays(std::string_view list) {
    std::vector<std::string> days;
    size_t from = 0;
    // The <= lets the text after the last comma be read even when it is empty. An empty list or a
    // trailing comma therefore yields an empty entry, and the whole list is refused.
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        std::string_view entry = list.substr(from, comma - from);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
        int month = 0, day = 0;
        // The year 2000 is a leap year, so "0229" is accepted; the list names no year.
        if (entry.size() != 4 || !Digits(entry, 0, 2, month) || !Digits(entry, 2, 2, day) ||
            month < 1 || month > 12 || day < 1 || day > DaysInMonth(2000, month))
            return std::nullopt;
        days.emplace_back(entry);
        from = comma + 1;
    }
    return days;
}

PlayTimeWindow PlayTimeWindow::From(const PlayTimeDocument* document) {
    PlayTimeWindow window;
    // Dereferenced without a test, so kHolidays must stay a list that ReadHolidays accepts.
    window.holidays = *ReadHolidays(kHolidays);
    if (!document) return window;
    if (document->holidays) {
        if (auto days = ReadHolidays(*document->holidays)) {
            window.holidays = std::move(*days);
        } else {
            Log::Warning("the play-time holidays do not read; the regulation's own apply");
        }
    }
    // Both ends are needed, and the beginning must come before the end. A window across midnight,
    // such as "22:00" to "01:00", is refused and the built-in hour stays.
    if (document->windowBegin && document->windowEnd) {
        auto begin = SecondOfDay(*document->windowBegin);
        auto end = SecondOfDay(*document->windowEnd);
        if (begin && end && *begin < *end) {
            window.beginSecond = *begin;
            window.endSecond = *end;
        } else {
            Log::Warning("the play window does not read; the regulation's own hour applies");
        }
    }
    return window;
}

std::optional<DateTime> PlayTimeWindow::FormattingGMT(std::string_view header) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters before the zone.
    if (header.size() < 29 || header[3] != ',' || header[4] != ' ' || header[7] != ' ' ||
        header[11] != ' ' || header[16] != ' ' || header[19] != ':' || header[22] != ':' ||
        header[25] != ' ')
        return std::nullopt;
    // The weekday must be a known name but is not compared with the date.
    if (std::find(kWeekdays.begin(), kWeekdays.end(), header.substr(0, 3)) == kWeekdays.end())
        return std::nullopt;
    const auto month = std::find(kMonths.begin(), kMonths.end(), header.substr(8, 3));
    if (month == kMonths.end()) return std::nullopt;
    DateTime utc;
    utc.month = static_cast<int>(month - kMonths.begin()) + 1;
    if (!Digits(header, 5, 2, utc.day) || !Digits(header, 12, 4, utc.year) ||
        !Digits(header, 17, 2, utc.hour) || !Digits(header, 20, 2, utc.minute) ||
        !Digits(header, 23, 2, utc.second))
        return std::nullopt;
    // A second of 60 is let through, as a leap second is written that way.
    if (utc.year < 1970 || utc.day < 1 || utc.day > DaysInMonth(utc.year, utc.month) ||
        utc.hour > 23 || utc.minute > 59 || utc.second > 60)
        return std::nullopt;
    auto zone = ZoneMinutes(header.substr(26));
    if (!zone) return std::nullopt;
    // Moves the time from the header's zone to the device's. On a device at UTC+8, "08:49:37 GMT"
    // gains 480 minutes and becomes 16:49:37, while a "+0800" header stays as it is. AddSeconds
    // carries the date over midnight.
    const int64_t offset = static_cast<int64_t>(Clock::UtcOffsetMinutes() - *zone) * 60;
    return utc.AddSeconds(offset);
}

bool PlayTimeWindow::IsHoliday(const DateTime& local) const {
    char monthDay[8];
    // Padded to two digits each to match the list: 1 May becomes "0501".
    std::snprintf(monthDay, sizeof monthDay, "%02d%02d", local.month, local.day);
    return std::find(holidays.begin(), holidays.end(), monthDay) != holidays.end();
}

bool PlayTimeWindow::InWindow(const DateTime& local) const {
    // At 20:30:00 with the default hour the checks give -1800 and 1800, so play is allowed. At
    // 21:00:00 EndCheck is 0 and the window is closed.
    return BeginCheck(local) <= 0 && EndCheck(local) > 0;
}

double PlayTimeWindow::BeginCheck(const DateTime& local) const {
    return beginSecond - SecondsOfDay(local);
}

double PlayTimeWindow::EndCheck(const DateTime& local) const {
    return endSecond - SecondsOfDay(local);
}

}  // namespace sparvo
