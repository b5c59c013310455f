/*
 * Keeps the wall clock and turns dates to text and back. Arithmetic on a DateTime goes through
 * seconds since 1970 and returns as a normalised date, with no time zone involved. Two
 * function-local statics hold the shared state: a replacement clock, which takes precedence when
 * set, and a shift in whole days added to the system time. Both text readers go through one
 * pattern reader that accepts nothing but valid dates.
 */
#include "platform/host/Clock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace sparvo {

namespace {

using namespace std::chrono;

std::function<DateTime()>& NowOverride() {
    static std::function<DateTime()> now;
    return now;
}

int& DayShift() {
    static int days = 0;
    return days;
}

// Year, month and day must form a real date here, as Valid requires; nothing is checked again.
sys_days ToDays(const DateTime& t) {
    return sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} /
                    day{static_cast<unsigned>(t.day)}};
}

DateTime FromSeconds(int64_t secondsSinceEpoch) {
    const sys_seconds at{seconds{secondsSinceEpoch}};
    // floor rounds down even before 1970, so the time of day is not negative: -1 second gives day
    // -1 and 23:59:59, that is 1969-12-31 23:59:59.
    const sys_days days = floor<std::chrono::days>(at);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> time{at - days};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

int64_t ToSeconds(const DateTime& t) {
    return duration_cast<seconds>(ToDays(t).time_since_epoch()).count() + t.hour * 3600 +
           t.minute * 60 + t.second;
}

DateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime RealNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return FromTm(tm);
}

bool Valid(const DateTime& t) {
    const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)},
                             day{static_cast<unsigned>(t.day)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. The year
    // limits keep dates within the four digits of the text forms.
    return t.year >= 1 && t.year <= 9999 && ymd.ok() && t.hour >= 0 && t.hour < 24 &&
           t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

// Reads fixed-width numbers: each run of '9' in the pattern is a number, any other character
// must match. `order` says which field (year, month, day, hour, minute, second) each run fills.
std::optional<DateTime> ReadPattern(std::string_view text, std::string_view pattern,
                                    std::array<int, 6> order) {
    // Equal lengths let one index serve both texts and rule out padding or trailing characters.
    if (text.size() != pattern.size()) return std::nullopt;
    DateTime t;
    std::array<int*, 6> fields = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
    size_t run = 0;
    bool inRun = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '9') {
            if (text[i] != pattern[i]) return std::nullopt;
            inRun = false;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // run counts the runs already begun, so inside a run the current one is run - 1. With
        // "99/99/9999" and order 1, 2, 0, the text "12/23/2026" fills month, day, then year.
        // Fields without a run keep their defaults, so a bare date means midnight.
        int& target = *fields[static_cast<size_t>(order[run - (inRun ? 1 : 0)])];
        if (!inRun) {
            // Clears the default, such as year 2000, before digits are added to it.
            target = 0;
            inRun = true;
            ++run;
        }
        target = target * 10 + (text[i] - '0');
    }
    if (!Valid(t)) return std::nullopt;
    return t;
}

}  // namespace

int DateTime::DaysFrom2000() const {
    return static_cast<int>((ToDays(*this) - ToDays(DateTime{})).count());
}

int64_t DateTime::SecondsSince2000() const {
    return ToSeconds(*this) - ToSeconds(DateTime{});
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    return FromSeconds(ToSeconds(*this) + seconds);
}

DateTime DateTime::AddDays(int days) const {
    // Widened before multiplying, since the product passes the range of a 32-bit int beyond 24855
    // days.
    return AddSeconds(int64_t{days} * 86400);
}

DateTime Clock::Now() {
    // A replacement clock is used as it is, without the day shift.
    if (NowOverride()) return NowOverride()();
    return RealNow().AddDays(DayShift());
}

void Clock::SetToday(const std::optional<DateTime>& date) {
    // Measured from the real date, not from Now, so repeated calls do not add up. On a real
    // 2026-03-10, asking for 2026-03-15 stores 5.
    DayShift() = date ? date->DaysFrom2000() - RealNow().DaysFrom2000() : 0;
}

int Clock::UtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_gmtoff is in seconds and includes daylight saving time: 19800 becomes 330.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

DateTime Clock::UtcNow() {
    // Local time minus the offset: 01:00 at +330 minutes gives 19:30 on the day before.
    if (NowOverride()) return NowOverride()().AddSeconds(-int64_t{UtcOffsetMinutes()} * 60);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    return FromTm(tm).AddDays(DayShift());
}

std::string Clock::Format(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

std::string Clock::FormatMonthDayYear(const DateTime& t) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", t.month, t.day, t.year);
    return buffer;
}

std::string Clock::FormatIsoDate(const DateTime& t) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buffer;
}

std::optional<DateTime> Clock::Parse(std::string_view text) {
    // The two forms differ in length, 19 against 10 characters, so a text can match at most one.
    if (auto t = ReadPattern(text, "9999-99-99 99:99:99", {0, 1, 2, 3, 4, 5})) return t;
    return ReadPattern(text, "9999-99-99", {0, 1, 2, 3, 4, 5});
}

std::optional<DateTime> Clock::ParseMonthDayYear(std::string_view text) {
    return ReadPattern(text, "99/99/9999", {1, 2, 0, 3, 4, 5});
}

void Clock::SetNowForTesting(std::function<DateTime()> now) {
    // An empty function brings the system clock back, because Now and UtcNow test for one.
    NowOverride() = std::move(now);
}

}  // namespace sparvo
