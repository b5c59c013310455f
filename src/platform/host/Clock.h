#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sparvo {

// A civil date and time, to the second.
struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    constexpr bool operator==(const DateTime&) const = default;
    constexpr auto operator<=>(const DateTime&) const = default;

    // Whole days since 2000-01-01 (negative before it).
    int DaysFrom2000() const;
    DateTime AddDays(int days) const;
    DateTime AddSeconds(int64_t seconds) const;
    int64_t SecondsSince2000() const;
};

// The clock, and the date texts of the game. Every stored date uses one fixed form,
// "yyyy-MM-dd HH:mm:ss", whatever the locale, which reads back exactly.
class Clock {
public:
    static DateTime Now();  // local time
    static DateTime UtcNow();
    // Minutes east of UTC for the local time zone now.
    static int UtcOffsetMinutes();

    static std::string Format(const DateTime& t);                 // "2026-12-23 01:05:00"
    static std::optional<DateTime> Parse(std::string_view text);  // that form, or a bare date
    static std::string FormatMonthDayYear(const DateTime& t);     // "12/23/2026"
    static std::string FormatIsoDate(const DateTime& t);          // "2026-12-23"
    static std::optional<DateTime> ParseMonthDayYear(std::string_view text);

    // Makes the game believe it is another day (the "clock.today" setting): the local and UTC
    // clocks run on, shifted by whole days so that the local date is `date`'s. Nothing undoes
    // the shift.
    static void SetToday(const std::optional<DateTime>& date);

    // Tests fix the clock: the function gives local time; UTC follows with the real offset.
    static void SetNowForTesting(std::function<DateTime()> now);
};

}  // namespace sparvo
