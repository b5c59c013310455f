/*
 * Drives DesktopHost through adverts, album copies, shares and analytics on a headless world. The
 * host answers with messages to named objects: advert events go to "AdsManager", and the result of
 * a save or share goes to the object and method the call names. A Listener on each notes them as
 * "method:argument", and the tests compare these lists after stepping the world. Settings decide
 * how long adverts take and whether they fail, so they are overridden before the part they steer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopHost.h"
#include "platform/backend/desktop/DesktopHostOverlay.h"
#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HostMessages.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::TempFolder;

// Stands where the advert bridge and the save and share callers stand: writes down what it hears.
class Listener : public Behaviour<Listener> {
public:
    std::vector<std::string> heard;
    // The cast throws std::bad_any_cast for any argument that is not a std::string, so a message
    // of another type fails the test.
    bool ReceiveMessage(std::string_view name, const std::any& arg) override {
        heard.push_back(std::string(name) + ":" + std::any_cast<std::string>(arg));
        return true;
    }
};

class Desktop : public ::testing::Test {
protected:
    // These two times set the waits in the tests: an advert is there 0.5 s after its request and
    // its card plays for 2 s. The listeners are made here so that they exist before the host sends
    // anything.
    Desktop() {
        settings.Override("adFillDelay=0.5");
        settings.Override("adDuration=2");
        ads = &w->CreateObject("AdsManager").AddComponent<Listener>();
        receiver = &w->CreateObject("ShareCanvas").AddComponent<Listener>();
    }
    // Cuts off the method name up to the first colon and leaves the event alone.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& h : ads->heard) events.push_back(h.substr(h.find(':') + 1));
        return events;
    }
    void Run(double seconds) { w.StepFor(seconds, 0.1); }

    HeadlessWorld w;
    TempFolder folder;
    Settings settings;
    // Declared after the world, the folder and the settings it is built from, so it is destroyed
    // before them.
    std::unique_ptr<DesktopHost> host;
    Listener* ads = nullptr;
    Listener* receiver = nullptr;
    // The host is made on the first call, which lets a test override settings before it exists.
    DesktopHost& Host() {
        if (!host) host = std::make_unique<DesktopHost>(w.world(), settings, folder.path());
        return *host;
    }
};

TEST_F(Desktop, ARewardedAdvertPlayedToItsEndOrClosedEarly) {
    EXPECT_EQ(Host().InitAds(), "INIT_SUCCEED");
    EXPECT_FALSE(Host().HasRewardVideo());
    Run(0.6);
    EXPECT_TRUE(Host().HasRewardVideo());
    Host().ShowRewardVideo("tip");
    EXPECT_TRUE(Host().overlay().cardShown());
    // Just past the 2 s of the card, so the closing that follows comes after the reward was
    // earned.
    Run(2.2);
    Host().overlay().CloseCard();
    Run(0.2);
    // The completed advert reports no REWARD_CLOSE, and the next one is requested at once.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"INIT_SUCCEED", "INTERSTITIAL_REQUESTING",
                                        "REWARD_REQUESTING", "INTERSTITIAL_LOADED", "REWARD_LOADED",
                                        "REWARD_OPEN", "REWARD_COMPLETE", "REWARD_REQUESTING"}));
    // Long enough for that new request to be filled; without it there would be no advert to show.
    Run(0.6);
    ads->heard.clear();
    Host().ShowRewardVideo("tip");
    // A quarter of the card's time, so closing now reports REWARD_CLOSE and no completion, and
    // again asks for the next advert.
    Run(0.5);
    Host().overlay().CloseCard();  // before the countdown ends
    Run(0.1);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"REWARD_OPEN", "REWARD_CLOSE", "REWARD_REQUESTING"}));
}

TEST_F(Desktop, NoFillAndClosingEarlyBySetting) {
    settings.Override("adNoFill=true");
    Host().InitAds();
    Run(0.6);
    EXPECT_FALSE(Host().HasRewardVideo());
    Host().ShowRewardVideo("tip");
    Host().ShowBanner(false);
    Run(0.1);
    // The failed request, the attempt to show an advert that is not there and the banner each
    // report their own event. Their order is left open.
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "REWARD_FAILED"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "REWARD_PLAY_ERROR"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "BANNER_FAILED"), events.end());
}

TEST_F(Desktop, TheCardClosesItselfHalfwayWhenTold) {
    settings.Override("adCloseEarly=true");
    Host().InitAds();
    Run(0.6);
    ads->heard.clear();
    Host().ShowRewardVideo("tip");
    // Half of the 2 s is 1 s, so by 1.2 s the card has closed itself, well before it could have
    // completed.
    Run(1.2);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"REWARD_OPEN", "REWARD_CLOSE", "REWARD_REQUESTING"}));
}

TEST_F(Desktop, SplashAndBanner) {
    Host().LoadSplash(false);
    Run(0.6);
    Host().ShowSplash();
    Host().ShowBanner(false);
    EXPECT_TRUE(Host().overlay().bannerShown());
    // The splash card goes away by itself after its 2 s, while the banner stays until it is
    // hidden.
    Run(2.2);
    EXPECT_FALSE(Host().overlay().cardShown());
    Host().HideBanner();
    w.Step();
    EXPECT_FALSE(Host().overlay().bannerShown());
    const auto events = Events();
    // Only the start of the list is compared in order, since the banner's events come in later.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
              (std::vector<std::string>{"SPLASH_REQUEST", "SPLASH_LOADED", "SPLASH_IMPRESSION"}));
    EXPECT_NE(std::find(events.begin(), events.end(), "BANNER_IMPRESSION"), events.end());
}

TEST_F(Desktop, AlbumCopiesAndSharesAnswerZeroOrTwo) {
    // Points the album into the test's own folder, so nothing is written among the user's
    // pictures.
    setenv("XDG_PICTURES_DIR", (folder / "Pictures").c_str(), 1);
    const auto picture = folder / "CaptureImg.png";
    Files::WriteAtomic(picture, std::string("png bytes"));
    Host().SaveToAlbum("ShareCanvas", "SaveCallback", picture.string(), Host::MediaKind::Picture);
    Host().SaveToAlbum("ShareCanvas", "SaveCallback", (folder / "missing.png").string(),
                       Host::MediaKind::Picture);
    Host().ShareNative("ShareCanvas", "ShareCallback", picture.string(), "分享到");
    Host().ShareNative("ShareCanvas", "ShareCallback", (folder / "missing.mp4").string(), "分享到");
    w.Step();
    // "0" stands for done and "2" for failed, here because the file does not exist. The answers
    // arrive in the order of the calls.
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"SaveCallback:0", "SaveCallback:2",
                                                         "ShareCallback:0", "ShareCallback:2"}));
    EXPECT_EQ(Files::ReadText(folder / "Pictures" / "Sparvo" / "CaptureImg.png"), "png bytes");
    ASSERT_FALSE(Host().overlay().toasts().empty());
    // The newest toast names the picture, so the failed share after it has added none of its own.
    EXPECT_NE(Host().overlay().toasts().back().find(picture.string()), std::string::npos);
    unsetenv("XDG_PICTURES_DIR");
}

// An album that is not there yet is made; one that cannot be written answers "2", keeps the file
// the game asked to save, and leaves nothing half written behind.
TEST_F(Desktop, AnAlbumFolderThatCannotBeWrittenAnswersTwoAndKeepsTheFile) {
    const auto video = folder / "replay.mp4";
    Files::WriteAtomic(video, std::string("mp4 bytes"));
    Files::WriteAtomic(folder / "a file", std::string("in the way"));
    // A folder without write permission stops everyone but root; /proc stops root too.
    const auto readOnly = folder / "read-only";
    std::filesystem::create_directories(readOnly);
    // Reading and entering are allowed but not writing, so the album folder cannot be made inside.
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::filesystem::path unwritable =
        geteuid() == 0 ? std::filesystem::path("/proc/sparvo-pictures") : readOnly;
    struct Case {
        const char* name;
        std::filesystem::path pictures;
        const char* answer;
    };
    // The album is a folder named Sparvo below each of these paths. In the first case neither the
    // path nor its parent exists, so the whole chain has to be created.
    for (const Case& c : {Case{"missing, made on the way", folder / "new" / "Pictures", "0"},
                          Case{"a file where the folder goes", folder / "a file", "2"},
                          Case{"read-only", unwritable, "2"}}) {
        SCOPED_TRACE(c.name);
        // The listener outlives the cases, so an earlier answer would otherwise stand in front of
        // the new one.
        receiver->heard.clear();
        setenv("XDG_PICTURES_DIR", c.pictures.c_str(), 1);
        Host().SaveToAlbum("ShareCanvas", "SaveCallback", video.string(), Host::MediaKind::Video);
        w.Step();
        EXPECT_EQ(receiver->heard,
                  std::vector<std::string>{std::string("SaveCallback:") + c.answer});
        EXPECT_EQ(Files::ReadText(video), "mp4 bytes");
        const auto album = c.pictures / "Sparvo";
        if (std::string(c.answer) == "0") {
            EXPECT_EQ(Files::ReadText(album / "replay.mp4"), "mp4 bytes");
        } else {
            std::error_code ignored;
            // Below a plain file the album path cannot exist, and is_empty would throw there. With
            // an error code it returns false instead, and the second check decides.
            EXPECT_TRUE(std::filesystem::is_empty(album, ignored) ||
                        !std::filesystem::exists(album, ignored));
        }
    }
    unsetenv("XDG_PICTURES_DIR");
    // The permission to write is given back so that the temporary folder can be cleared away.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST_F(Desktop, AnalyticsAreJsonLinesAndFactsComeFromSettings) {
    Host().LogThinkingDataEvent("pic_complete", R"({"pic":"rose"})");
    Host().SetTrackingEvent("event_6");
    Host().LogTaskEventWithPage("gameindex", "content", "complete", true, "");
    auto text = Files::ReadText(Host().analyticsFile());
    ASSERT_TRUE(text);
    std::vector<Json> lines;
    size_t start = 0;
    // Only text that ends in a newline is taken as a line, so a last record without one would be
    // missing from the count of three.
    for (size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1) {
        auto line = JsonText::Parse(text->substr(start, end - start));
        ASSERT_TRUE(line);
        lines.push_back(*line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "pic_complete");
    EXPECT_EQ(lines[0]["properties"]["pic"], "rose");
    EXPECT_EQ(lines[1]["name"], "event_6");
    // The first argument of the task event is stored as the page.
    EXPECT_EQ(lines[2]["properties"]["page"], "gameindex");

    // The host already exists at this point, so these facts must be read from the settings when
    // asked for and not kept from its construction.
    settings.Override("channel=huawei");
    settings.Override("versionCode=12");
    EXPECT_EQ(Host().GetChannelName(), "huawei");
    EXPECT_EQ(Host().GetVersionCode(), 12);
    EXPECT_FALSE(Host().GetVerName().empty());
    EXPECT_EQ(Host().PackageName(), "com.sparvo.sequins");
    const std::string id = Host().GetThinkingDataDistinctId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Host().GetThinkingDataDistinctId(), id);  // the same on every call and run
}

}  // namespace
}  // namespace sparvo
