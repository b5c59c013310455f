/*
 * Tests when a minor may play and what the game shows when play is not allowed. The first tests
 * check the window's rules and the reading of Date headers on plain values. The Regulation fixture
 * then runs the manager against a loopback server whose Date header sets the time, with the device
 * clock as the fallback; a test sets the stored verdict and the server's time, calls Check, and
 * reads the manager's state and the active panel parts. The manager's holiday flag is also true
 * inside the daily hour, not just on listed days.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "catalog/screens/PlayTimeRegulation.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Clock.h"
#include "platform/host/HostBridge.h"
#include "platform/net/WebClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AddictionData.h"
#include "services/AndroidConfig.h"
#include "services/AntiAddictionMgr.h"
#include "services/CertifictionPanel.h"
#include "services/PlayTimeDocument.h"
#include "services/PlayTimeWindow.h"
#include "services/TrackThinkEvent.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/RecordingHost.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::LoopbackServer;
using testing::RecordingHost;

// The Date header a server sends at this local time.
std::string HttpDate(const DateTime& local) {
    // Starts with Saturday because the index counts days from 2000-01-01. Fixed tables keep the
    // names English, as the header requires, whatever the locale.
    static const char* kDays[] = {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Local time is ahead of GMT by the offset, so it is subtracted: with an offset of 480
    // minutes, 20:30 becomes 12:30 GMT.
    const DateTime utc = local.AddSeconds(-int64_t{Clock::UtcOffsetMinutes()} * 60);
    // Dates before 2000 give a negative remainder, which the added 7 brings back into 0 to 6: the
    // day before, -1, becomes 6, a Friday.
    const int weekday = ((utc.DaysFrom2000() % 7) + 7) % 7;  // 2000-01-01 was a Saturday
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[weekday], utc.day,
                  kMonths[utc.month - 1], utc.year, utc.hour, utc.minute, utc.second);
    return text;
}

// Without a document the built-in days and hour apply. The hour includes its beginning, 20:00:00,
// and excludes its end, 21:00:00, while a listed holiday allows play at any time of day.
TEST(PlayTimeWindowRules, MinorsPlayOnHolidaysAndInTheDailyHourUpToItsEnd) {
    const PlayTimeWindow window = PlayTimeWindow::From(nullptr);
    struct Case {
        DateTime local;
        bool allowed;
    } cases[] = {
        {{2026, 3, 15, 20, 30, 0}, true},  // in the hour
        {{2026, 5, 1, 19, 59, 0}, true},   // a listed holiday
        {{2026, 3, 15, 21, 0, 0}, false},  // the end is not in the window
        {{2026, 3, 15, 19, 59, 59}, false}, {{2026, 3, 15, 20, 0, 0}, true},
        {{2026, 10, 7, 10, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.Allowed(c.local), c.allowed) << Clock::Format(c.local);
    // Seconds left until the window closes: from 20:30 to 21:00 is 30 * 60 = 1800.
    EXPECT_DOUBLE_EQ(window.EndCheck({2026, 3, 15, 20, 30, 0}), 1800);

    // The document's own days and hour replace the regulation's; unusable ones do not.
    auto document = PlayTimeDocument::Read(
        R"({"anti_addiction_switch":[],"currencyAnti":[{"openFcm":1}],"holidays":"0315",)"
        R"("playWindow":{"begin":"09:00","end":"10:00"}})");
    ASSERT_TRUE(document);
    const PlayTimeWindow custom = PlayTimeWindow::From(&*document);
    // 15 March is listed as 0315, so 15:00 passes although it is outside the document's hour. The
    // next day is not listed: 9:30 passes by the new hour, and 20:30 fails because the built-in
    // hour no longer applies.
    EXPECT_TRUE(custom.Allowed({2026, 3, 15, 15, 0, 0}));
    EXPECT_TRUE(custom.Allowed({2026, 3, 16, 9, 30, 0}));
    EXPECT_FALSE(custom.Allowed({2026, 3, 16, 20, 30, 0}));
    // Neither a month 13 nor an hour 25 exists, so both values fall back to the built-in ones: 26
    // days and a beginning at 20 * 3600 = 72000 seconds.
    document->holidays = "13/45";
    document->windowBegin = "25:00";
    EXPECT_EQ(PlayTimeWindow::From(&*document).holidays.size(), 26u);
    EXPECT_EQ(PlayTimeWindow::From(&*document).beginSecond, 20 * 3600);
}

TEST(PlayTimeWindowRules, DateHeadersReadAsLocalTimeAndAnythingElseDoesNot) {
    const int offset = Clock::UtcOffsetMinutes();
    auto read = PlayTimeWindow::FormattingGMT("Sun, 15 Mar 2026 12:30:00 GMT");
    ASSERT_TRUE(read);
    // The expected time is built from the machine's own offset, so the test holds in any time
    // zone.
    EXPECT_EQ(*read, (DateTime{2026, 3, 15, 12, 30, 0}).AddSeconds(int64_t{offset} * 60));
    // 20:30 at +0800 is 12:30 GMT, the same instant as above, so both must give the same local
    // time.
    auto zoned = PlayTimeWindow::FormattingGMT("Sun, 15 Mar 2026 20:30:00 +0800");
    ASSERT_TRUE(zoned);
    EXPECT_EQ(*zoned, *read);
    // Besides the texts that are no date, each entry spoils one field: day, hour, zone, month or
    // year. Such a header is refused whole and not moved to the nearest valid date.
    for (const char* bad : {"", "yesterday", "Sun, 31 Feb 2026 12:30:00 GMT",
                            "Sun, 15 Mar 2026 25:30:00 GMT", "Sun, 15 Mar 2026 12:30:00 XYZ",
                            "Sun, 15 Foo 2026 12:30:00 GMT", "Sun, 15 Mar 0001 00:00:00 GMT"})
        EXPECT_FALSE(PlayTimeWindow::FormattingGMT(bad)) << bad;
}

// The regulation over a loopback time server, with a certification panel made of bare parts.
class Regulation : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        HostBridge::Set(&host);
        client.Attach(w.world());
        Clock::SetNowForTesting([this] { return device; });
        config = &w.Spawn<AndroidConfig>("AndroidConfig");
        w.Spawn<TrackThinkEvent>("TrackThinkEvent");
        GameObject& object = w->CreateObject("AntiAddictionMgr");
        // Inactive until the client, the time server and the panel factory are set, so the manager
        // does not start without them.
        object.SetActive(false);
        regulation = &object.AddComponent<AntiAddictionMgr>();
        regulation->webClient = &client;
        regulation->timeServer = server.Url("/time");
        regulation->cetifictionPrefeb = [this] { return &MakePanel(); };
        object.SetActive(true);
        w.Step();
    }
    void TearDown() override {
        client.Detach();
        Clock::SetNowForTesting(nullptr);
        HostBridge::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    // Called by the manager when it needs a panel. It gives the panel just the three parts these
    // tests look at, as children of its object, and counts the call so a test can tell that no new
    // panel was made.
    CertifictionPanel& MakePanel() {
        ++panelsMade;
        GameObject& root = w->CreateObject("CertifictionPanel");
        CertifictionPanel& panel = root.AddComponent<CertifictionPanel>();
        for (auto* part : {&panel.CertifictionWindow, &panel.NonAdultTip, &panel.NonFinishTip}) {
            GameObject& o = w->CreateObject("part", &root.transform());
            *part = &o;
        }
        return panel;
    }
    void ServerTimeIs(const DateTime& local) {
        server.Answer("/time", 200, "", "text/html", {{"Date", HttpDate(local)}});
    }
    // Asks through the interface the screens use, then steps until the time request has ended and
    // once more for its result. The server's time must be set beforehand.
    void Check() {
        w->Use<PlayTimeRegulation>().CheckCertification();
        for (int i = 0; i < 3000 && client.inFlight() > 0; ++i) {
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        w.Step();
    }
    CertifictionPanel* Panel() const { return regulation->certifiction.Get(); }
    // False while no panel has been made; a part counts as shown only if the panel's own object is
    // active as well.
    bool Shows(const Ref<GameObject>& part) const {
        return Panel() && Panel()->gameObject().activeSelf() && part && part->activeSelf();
    }

    PreferenceStore prefs{":memory:"};
    RecordingHost host;
    LoopbackServer server;  // outlives the client, which closes its connections first
    HeadlessWorld w;
    WebClient client;
    // Neither a holiday nor inside the hour, so permission to play cannot come from this clock
    // unless a test changes it.
    DateTime device{2026, 10, 7, 12, 0, 0};  // an ordinary day at noon
    AndroidConfig* config = nullptr;
    AntiAddictionMgr* regulation = nullptr;
    int panelsMade = 0;
};

TEST_F(Regulation, AMinorIsStoppedOutsideTheHourAndPlaysOnAHoliday) {
    PlayerPrefs::SetInt("Adult", AddictionData::kMinor);
    ServerTimeIs({2026, 3, 15, 10, 0, 0});
    Check();
    EXPECT_EQ(regulation->timeSource, "web");
    EXPECT_FALSE(regulation->holiday);
    EXPECT_TRUE(Shows(Panel()->NonAdultTip)) << "the minors' notice: no play now";
    EXPECT_FALSE(Shows(Panel()->CertifictionWindow));

    // The device clock still says 7 October, when play is refused, so the permission can only come
    // from the server's date.
    ServerTimeIs({2026, 10, 1, 10, 0, 0});  // National Day
    Check();
    EXPECT_TRUE(regulation->holiday);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->gameObject().activeSelf()) << "nothing stands in the way";
}

TEST_F(Regulation, TheHourEndsAndTheMinorIsStoppedThen) {
    PlayerPrefs::SetInt("Adult", AddictionData::kMinor);
    ServerTimeIs({2026, 3, 15, 20, 59, 0});
    Check();
    EXPECT_TRUE(regulation->holiday);
    EXPECT_FALSE(Panel()->gameObject().activeSelf());
    // One minute was left, so 61 seconds pass the end by one. The device clock and the world
    // advance together, and the manager has to stop play by itself, with no new check.
    device = device.AddSeconds(61);
    w.StepFor(61);
    EXPECT_FALSE(regulation->holiday);
    EXPECT_TRUE(Shows(Panel()->NonAdultTip));
}

TEST_F(Regulation, WithoutAUsableDateTheDeviceClockDecides) {
    PlayerPrefs::SetInt("Adult", AddictionData::kMinor);
    device = {2026, 5, 1, 9, 0, 0};  // a holiday on the device's clock
    // The empty entry stands for a 404 answer, the other for an answer whose Date header cannot be
    // read; both have to end at the device clock.
    for (const char* header : {"", "not a date"}) {
        if (*header) {
            server.Answer("/time", 200, "", "text/html", {{"Date", header}});
        } else {
            server.Answer("/time", 404, "");
        }
        Check();
        EXPECT_EQ(regulation->timeSource, "device") << header;
        EXPECT_TRUE(regulation->holiday) << header;
    }
    // Here the connection itself fails. The device's date is now an ordinary morning, so the
    // fallback is seen to refuse play as well as allow it.
    regulation->timeServer = "http://127.0.0.1:1/refused";
    device = {2026, 3, 15, 9, 0, 0};
    Check();
    EXPECT_EQ(regulation->timeSource, "device");
    EXPECT_FALSE(regulation->holiday);
    EXPECT_TRUE(Shows(Panel()->NonAdultTip));
}

TEST_F(Regulation, OnlyTheUncertifiedSeeTheFormAndNobodyWhereTheRegulationIsOff) {
    ServerTimeIs({2026, 3, 15, 10, 0, 0});
    Check();
    EXPECT_TRUE(Shows(Panel()->CertifictionWindow));
    EXPECT_TRUE(host.Called("logThinkingDataEvent(fcm_smrz_show,null)"));

    // The server's time is still outside the hour, so it is the adult verdict that lifts the
    // restriction.
    PlayerPrefs::SetInt("Adult", AddictionData::kAdult);
    Check();
    EXPECT_FALSE(Panel()->gameObject().activeSelf());

    PlayerPrefs::SetInt("Adult", AddictionData::kNotCertified);
    // With the regulation off, even an uncertified player sees nothing. The panel is hidden by
    // hand first, so an active one afterwards would be the check's doing, and the unchanged count
    // shows that none was made.
    config->CurFCMState = 0;
    const int made = panelsMade;
    Panel()->gameObject().SetActive(false);
    Check();
    EXPECT_FALSE(Panel()->gameObject().activeSelf());
    EXPECT_EQ(panelsMade, made);
}

}  // namespace
}  // namespace sparvo
