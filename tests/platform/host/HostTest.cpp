/*
 * Checks the conversions and the clock of the host layer: locale to language name, dates to and
 * from text, day counts, and arguments to options. The tests call static functions with fixed
 * input and compare the output, with no world behind them. The clock is the shared state: the date
 * test replaces its source of now, then its today, and undoes each before relying on real time, or
 * later readers in the process would see the shifted clock.
 */
#include <gtest/gtest.h>

#include "platform/host/Clock.h"
#include "platform/host/CommandLine.h"
#include "platform/host/DeviceInfo.h"

namespace sparvo {
namespace {

TEST(Languages, FromLocaleNamesAsTheGameTestsThem) {
    // The region picks the script, so CN and SG part from TW and HK, while a bare zh keeps the
    // neutral name. A suffix such as .UTF-8 must not matter, and a language outside the table
    // gives Unknown rather than an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"en_US.UTF-8", "English"},
        {"ja_JP", "Japanese"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(DeviceInfo::LanguageOfLocale(locale), name) << locale;
    EXPECT_EQ(DeviceInfo::SystemLanguage("ChineseSimplified"), "ChineseSimplified");
    EXPECT_GT(DeviceInfo::SystemMemoryMB(), 0);
}

TEST(Dates, StoredFormReadsBackExactlyAndDaysCountFrom2000) {
    const DateTime t{2026, 12, 23, 1, 5, 9};
    EXPECT_EQ(Clock::Format(t), "2026-12-23 01:05:09");
    EXPECT_EQ(Clock::Parse(Clock::Format(t)), t);
    // A date without a time is valid too, and equals the DateTime built from three numbers.
    EXPECT_EQ(Clock::Parse("2026-12-23"), (DateTime{2026, 12, 23}));
    EXPECT_EQ(Clock::FormatMonthDayYear(t), "12/23/2026");
    EXPECT_EQ(Clock::ParseMonthDayYear("02/29/2024"), (DateTime{2024, 2, 29}));
    EXPECT_EQ(Clock::FormatIsoDate(t), "2026-12-23");
    // Both parsers get each text and neither may take it: month 13, February 29 outside a leap
    // year, a two-digit year, a T between date and time.
    for (const char* bad :
         {"2026-13-01 00:00:00", "2025-02-29", "12/23/26", "2026-12-23T01:05:09", "", "garbage"}) {
        EXPECT_FALSE(Clock::Parse(bad) || Clock::ParseMonthDayYear(bad)) << bad;
    }
    EXPECT_EQ((DateTime{2000, 1, 1}).DaysFrom2000(), 0);
    // The time of day does not count: 23:59 on January 2 is still day 1.
    EXPECT_EQ((DateTime{2000, 1, 2, 23, 59}).DaysFrom2000(), 1);
    // 2000 was a leap year, hence 366 and not 365.
    EXPECT_EQ((DateTime{2001, 1, 1}).DaysFrom2000(), 366);
    EXPECT_EQ((DateTime{1999, 12, 31}).DaysFrom2000(), -1);
    EXPECT_EQ((DateTime{2024, 2, 28, 23, 0, 0}).AddSeconds(3600), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 12, 31}).AddDays(1), (DateTime{2027, 1, 1}));

    Clock::SetNowForTesting([] { return DateTime{2026, 6, 1, 12}; });
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 6, 1, 12}));
    // UtcNow has to follow the replaced clock too, so adding the offset leads back to the local
    // time.
    EXPECT_EQ(Clock::UtcNow().AddSeconds(int64_t{Clock::UtcOffsetMinutes()} * 60), Clock::Now());
    Clock::SetNowForTesting(nullptr);

    const DateTime realNow = Clock::Now();
    Clock::SetToday(DateTime{2031, 3, 9});
    const DateTime shifted = Clock::Now();
    EXPECT_EQ(Clock::FormatIsoDate(shifted), "2031-03-09");
    // A minute may tick over between the two readings, hence the tolerance of 1.
    EXPECT_NEAR(static_cast<double>(shifted.hour * 60 + shifted.minute),
                static_cast<double>(realNow.hour * 60 + realNow.minute), 1.0);
    EXPECT_EQ(Clock::UtcNow().AddSeconds(int64_t{Clock::UtcOffsetMinutes()} * 60).DaysFrom2000(),
              shifted.DaysFrom2000());
    Clock::SetToday(std::nullopt);
    EXPECT_EQ(Clock::Now().DaysFrom2000(), realNow.DaysFrom2000());
}

TEST(CommandLines, OptionsAndTheirMistakes) {
    const char* argv[] = {"sparvo",       "--data-dir", "/tmp/d", "--set",
                          "channel=oppo", "--open",     "rose",   "extra"};
    std::string error;
    auto line = CommandLine::Parse(8, argv, &error);
    ASSERT_TRUE(line) << error;
    // --data-dir becomes an override under the key dataDir, --set passes its text on as it is, and
    // both keep their order on the command line.
    EXPECT_EQ(line->overrides, (std::vector<std::string>{"dataDir=/tmp/d", "channel=oppo"}));
    EXPECT_EQ(line->open, "rose");
    EXPECT_EQ(line->arguments, (std::vector<std::string>{"extra"}));
    const char* missing[] = {"sparvo", "--cache-dir"};
    EXPECT_FALSE(CommandLine::Parse(2, missing, &error));
    EXPECT_EQ(error, "--cache-dir needs a value");
    const char* unknown[] = {"sparvo", "--fly"};
    EXPECT_FALSE(CommandLine::Parse(2, unknown, &error));
}

TEST(CommandLines, AnOptionNameIsNeverTakenAsAValue) {
    for (const char* option : {"--open", "--settings", "--data-dir", "--cache-dir", "--set"}) {
        for (const char* next : {"--headless", "--help", "-h"}) {
            const char* argv[] = {"sparvo", option, next};
            std::string error;
            EXPECT_FALSE(CommandLine::Parse(3, argv, &error)) << option << " " << next;
            EXPECT_EQ(error, std::string(option) + " needs a value");
        }
    }
    // A leading dash alone does not make an option: -folder is no known name, so it still serves
    // as the value.
    const char* dashed[] = {"sparvo", "--data-dir", "-folder", "--open", "rose"};
    std::string error;
    auto line = CommandLine::Parse(5, dashed, &error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->overrides, (std::vector<std::string>{"dataDir=-folder"}));
}

}  // namespace
}  // namespace sparvo
