#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <unistd.h>

#include "platform/backend/desktop/DesktopHost.h"
#include "platform/backend/desktop/DesktopHostOverlay.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Input.h"
#include "platform/media/VideoDecoder.h"
#include "platform/render/Camera.h"
#include "platform/render/Contrast.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "presentation/Texts.h"
#include "presentation/ThemeSource.h"
#include "share/ShareCanvas.h"
#include "share/ShareColors.h"
#include "share/VideoCaptureManager.h"
#include "support/RecordingHost.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

// The road after the last sequin: the replay, the share screen and continue, with a host that
// writes down what it is asked.
class Ending : public PaintingFixture {
protected:
    void SetUp() override {
        PaintingFixture::SetUp();
        HostBridge::Set(&host);
        share = ShareCanvas::Instance();
        recorder = VideoCaptureManager::Instance();
        ASSERT_NE(share, nullptr);
        ASSERT_NE(recorder, nullptr);
        recorder->memoryMB = 1024;  // no film of the completion unless a test asks
        recorder->settings.width = 96;
        recorder->settings.height = 160;
        // A busy machine's encoder may fall behind: a deep queue keeps every frame, so the file's
        // rate is the recorder's.
        recorder->settings.queuedFramesAtMost = 1000;
    }
    void TearDown() override {
        HostBridge::Set(nullptr);
        PaintingFixture::TearDown();
    }
    bool ShareInFront() const {
        return share->shown() && share->canvas->alpha == 1 && share->canvas->interactable;
    }
    void Complete(const std::vector<Color>& colors) {
        Open(Document(colors));
        for (size_t i = 0; i < colors.size(); ++i)
            if (!screen->sequins[i]->isPainted) screen->PaintSequin(*screen->sequins[i]);
    }
    void StepUntil(const std::function<bool()>& done, double seconds = 12) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) w.Step();
    }
    void TapButton(const std::string& name) { TapAt(ScreenCenterOf(name)); }
    // Sequins showing their color rather than their dot.
    int Painted() const {
        return static_cast<int>(std::count_if(screen->sequins.begin(), screen->sequins.end(),
                                              [](const Ref<Sequin>& s) { return Shown(*s); }));
    }
    static bool Shown(const Sequin& s) { return s.dotSR && !s.dotSR->enabled(); }

    RecordingHost host;
    ShareCanvas* share = nullptr;
    VideoCaptureManager* recorder = nullptr;
};

TEST_F(Ending, ACompletedPictureIsReplayedThenSharedThenContinuedToTheMenu) {
    Complete({kBlue, kRed, kGreen});
    EXPECT_TRUE(screen->isToShare);
    StepUntil([this] { return ShareInFront(); });
    ASSERT_TRUE(ShareInFront());
    EXPECT_EQ(prefs.GetInt("TemplateCompletepic"), 1);
    EXPECT_TRUE(Files::Exists(data / "pic.png"));
    EXPECT_EQ(Painted(), 3);
    EXPECT_FALSE(screen->isToShare);
    TapButton("ContinueButton");
    StepUntil([this] { return MenuInFront() && !share->continuing; });
    EXPECT_TRUE(MenuInFront());
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItempicCompletion"), 1);
    EXPECT_FALSE(share->shown());
    EXPECT_TRUE(screen->sequins.empty());
}

TEST_F(Ending, ThePaletteBarIsWhollyOffTheScreenDuringTheReplay) {
    const std::vector<Color> colors{kBlue, kRed, kGreen};
    Open(Document(colors));
    w.StepFor(2);  // the bar has come up
    for (const Ref<Sequin>& sequin : screen->sequins) screen->PaintSequin(*sequin);
    StepUntil([this] { return screen->replaying; });
    w.StepFor(0.5);
    const RectTransform& bar = *screen->bottomBar.Get();
    EXPECT_LE(bar.anchoredPosition.y + bar.size().y, 0) << bar.anchoredPosition.y;
}

TEST_F(Ending, TheReplayPacesItselfByTheFixedStepAndPaintsOnlyWhatTheOrderHolds) {
    struct Case {
        int sequins;
        double after;  // seconds after the 0.9 s wait
        int paintedAtLeast, paintedAtMost;
    };
    // 100 sequins: one each 0.05 s; 1000: five a fixed step, all after 200 of the 251 rounds.
    for (const Case c :
         {Case{100, 0.5, 9, 11}, Case{1000, 2.0, 480, 510}, Case{1000, 4.2, 1000, 1000}}) {
        SCOPED_TRACE(c.sequins);
        std::string order;
        for (int i = 0; i < c.sequins; ++i) order += (i ? "," : "") + std::to_string(i);
        prefs.SetString("pic", order);
        Open(Document(std::vector<Color>(static_cast<size_t>(c.sequins), kBlue)));
        screen->StartRoutine(screen->RecordVideo(false, true));
        w.StepFor(0.9 + c.after);
        EXPECT_GE(Painted(), c.paintedAtLeast);
        EXPECT_LE(Painted(), c.paintedAtMost);
        StepUntil([this] { return !screen->replaying; });
        EXPECT_EQ(Painted(), c.sequins);
        share->Hide();
    }
    // An order shorter than the board, or naming sequins that are not on it, replays what there is.
    prefs.SetString("pic", "0,2");
    Open(Document({kBlue, kRed, kGreen}));
    screen->sequinSequenceArr = {0, 9, 2, -1};
    screen->StartRoutine(screen->RecordVideo(false, true));
    StepUntil([this] { return !screen->replaying; });
    EXPECT_TRUE(Shown(*screen->sequins[0]));
    EXPECT_FALSE(Shown(*screen->sequins[1]));
    EXPECT_TRUE(Shown(*screen->sequins[2]));
    EXPECT_TRUE(ShareInFront() || share->shown());
}

// Back, the back key and second taps at every stage of the ending: one way to the menu, the
// progress picture kept, and never a moment with no screen in front.
TEST_F(Ending, BackOrASecondTapAtAnyStageStartsNoSecondReturn) {
    struct Stage {
        const char* name;
        double at;  // seconds after the last sequin
    };
    for (const Stage stage : {Stage{"effect", 0.1}, Stage{"replay", 3}, Stage{"capture", 6.0},
                              Stage{"share fading in", 6.3}, Stage{"share", 8}}) {
        SCOPED_TRACE(stage.name);
        said.clear();
        prefs.DeleteKey("pic");
        Files::Remove(data / "pic.png");
        Complete({kBlue, kRed});
        w.StepFor(stage.at);
        TapBack();
        w->Service<Input>().KeyDown(Key::Back);
        w.Step();
        w->Service<Input>().KeyUp(Key::Back);
        StepUntil([this] { return ShareInFront() || MenuInFront(); });
        bool bothHidden = false;
        for (int i = 0; i < 30 && !MenuInFront(); ++i) {
            if (ShareInFront()) {
                share->OnClickContinue();
                share->OnClickContinue();
            }
            w.StepFor(0.1);
            bothHidden |= !MenuInFront() && !share->shown() && screen->MCanvasGroup()->alpha == 0 &&
                          !screen->isToShare && !screen->replaying && !share->continuing;
        }
        EXPECT_FALSE(bothHidden);
        EXPECT_TRUE(MenuInFront());
        EXPECT_EQ(std::count(said.begin(), said.end(), "UpLoadBackMenu"), 0);
        EXPECT_EQ(std::count(said.begin(), said.end(), "UpLoadComplete"), 1);
        EXPECT_TRUE(Files::Exists(data / "pic.png"));
        EXPECT_EQ(prefs.GetInt("TemplateCompletepic"), 1);
        EXPECT_EQ(prefs.GetString("pic"), "0,1");
        w.StepFor(1);
        EXPECT_TRUE(MenuInFront());
    }
}

TEST_F(Ending, TheCompletionIsFilmedOnlyWithEnoughMemoryAndTheShareScreenRecordsOnDemand) {
    recorder->memoryMB = 2300;
    Complete({kBlue, kRed});
    StepUntil([this] { return ShareInFront(); });
    EXPECT_TRUE(recorder->outputPath.empty());
    // Sharing the video records it first, and comes back to this screen.
    TapButton("ShareButton");
    TapButton("ShareVideoButton");
    EXPECT_FALSE(share->shown());
    StepUntil([this] { return ShareInFront() && host.Count("shareNative") > 0; });
    ASSERT_TRUE(recorder->recordComplate);
    ASSERT_TRUE(Files::Exists(recorder->outputPath));
    EXPECT_TRUE(host.Called("shareNative(ShareCanvas,GetShareFuncName," + recorder->outputPath +
                            ",Lumora)"));
    EXPECT_EQ(prefs.GetInt("HasCompleteTemplateNumber"), 1);
    // The file holds the recorder's size and rate.
    std::string error;
    auto video = VideoDecoder::OpenFile(recorder->outputPath, &error);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->width(), 96);
    EXPECT_EQ(video->height(), 160);
    EXPECT_NEAR(video->frameDuration(), 1.0 / 30, 1e-3);
    // Saving takes the video; a theme flip deletes it (a second flip at once is ignored).
    share->OnClickSave();
    EXPECT_TRUE(
        host.Called("saveToAlbum(ShareCanvas,GetGameFuncName," + recorder->outputPath + ",1)"));
    const std::string old = recorder->outputPath;
    w.StepFor(0.6);
    share->OnClickThemeSwitch();
    share->OnClickThemeSwitch();
    EXPECT_EQ(share->theme, Theme::White);
    EXPECT_FALSE(Files::Exists(old));
    // The answers become toasts; continue deletes a recorded file.
    share->GetGameFuncName("2");
    EXPECT_TRUE(host.Called("showToast(保存失败)"));
}

TEST_F(Ending, AFailingRecordingLeavesTheShareScreenWithThePictureAlone) {
    recorder->memoryMB = 4096;
    recorder->folder = data / "missing" / "deeper";
    Complete({kBlue, kRed});
    StepUntil([this] { return ShareInFront(); });
    ASSERT_TRUE(ShareInFront());
    EXPECT_FALSE(recorder->recordComplate);
    share->OnCLickShareVideo();
    StepUntil([this] { return ShareInFront(); });
    EXPECT_TRUE(ShareInFront());
    std::string failed = w->Use<Texts>().Localize("ID_RECORD_FAILED");
    if (failed.empty()) failed = "视频录制失败\nThe video could not be recorded";
    EXPECT_TRUE(host.Called("showToast(" + failed + ")")) << ::testing::PrintToString(host.calls);
    // Saving twice: the first captures the square picture and saves it, the second saves it again.
    share->OnClickSave();
    w.StepFor(1);
    const std::string picture = (data / "CaptureImg.png").string();
    EXPECT_TRUE(Files::Exists(picture));
    share->OnClickSave();
    EXPECT_EQ(host.Count("saveToAlbum(ShareCanvas,GetGameFuncName," + picture + ",0)"), 2);
    TapButton("ContinueButton");
    StepUntil([this] { return MenuInFront() && !share->continuing; });
    EXPECT_TRUE(MenuInFront());
}

// The desktop's album in a place that cannot be written: the save says "保存失败" and the picture
// it was asked to save stays; a writable album says "保存成功" with where the copy went.
TEST_F(Ending, AnAlbumThatCannotBeWrittenSaysSoAndKeepsThePicture) {
    Settings settings;
    DesktopHost desktop(w.world(), settings, data.path());
    HostBridge::Set(&desktop);
    Complete({kBlue, kRed});
    StepUntil([this] { return ShareInFront(); });
    ASSERT_TRUE(ShareInFront());
    const std::filesystem::path unwritable =
        geteuid() == 0 ? std::filesystem::path("/proc/sparvo-pictures") : data / "read-only";
    if (geteuid() != 0) {
        std::filesystem::create_directories(unwritable);
        std::filesystem::permissions(
            unwritable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    const std::string picture = (data / "CaptureImg.png").string();
    struct Case {
        std::filesystem::path pictures;
        const char* toast;
    };
    for (const Case& c : {Case{unwritable, "保存失败"}, Case{data / "Pictures", "保存成功"}}) {
        SCOPED_TRACE(c.toast);
        setenv("XDG_PICTURES_DIR", c.pictures.c_str(), 1);
        share->OnClickSave();
        w.StepFor(1.2);
        ASSERT_FALSE(desktop.overlay().toasts().empty());
        EXPECT_EQ(desktop.overlay().toasts().back().find(c.toast), 0u)
            << desktop.overlay().toasts().back();
        EXPECT_TRUE(Files::Exists(picture));
        EXPECT_TRUE(ShareInFront());
    }
    EXPECT_NE(desktop.overlay().toasts().back().find((data / "Pictures" / "Sparvo").string()),
              std::string::npos);
    unsetenv("XDG_PICTURES_DIR");
    HostBridge::Set(&host);
}

// The share screen opens in the player's theme, flips for a moment, keeps the flip through a
// replay, and gives the player's theme back on continue; every caption reads on its button in
// both.
TEST_F(Ending, TheShareScreenTakesThePlayersThemeAndEveryCaptionReadsInBoth) {
    struct WhiteChosen : ThemeSource {
        std::optional<Theme> CurrentTheme() const override { return Theme::White; }
    } white;
    w->Provide<ThemeSource>(white);
    Complete({kBlue, kRed});
    StepUntil([this] { return ShareInFront(); });
    ASSERT_TRUE(ShareInFront());
    auto shows = [this](Theme theme) {
        SCOPED_TRACE(theme == Theme::White ? "white" : "black");
        EXPECT_EQ(share->theme, theme);
        EXPECT_EQ(Hex(Camera::Main(w.world())->backgroundColor),
                  Hex(ShareColors::For(theme).ground));
        int captions = 0;
        for (Button* button : share->gameObject().GetComponentsInChildren<Button>(true)) {
            const Text* caption = button->gameObject().GetComponentInChildren<Text>(true);
            const Image* face = button->gameObject().GetComponent<Image>();
            if (!caption || !face) continue;
            ++captions;
            EXPECT_GE(ContrastRatio(caption->color, face->color), 4.5f)
                << button->gameObject().name();
        }
        EXPECT_GE(captions, 9);
    };
    shows(Theme::White);
    w.StepFor(0.6);
    share->OnClickThemeSwitch();
    shows(Theme::Black);
    share->OnClickAnimation();
    StepUntil([this] { return !share->shown(); }, 1);
    StepUntil([this] { return ShareInFront(); });
    ASSERT_TRUE(ShareInFront());
    shows(Theme::Black);
    TapButton("ContinueButton");
    StepUntil([this] { return MenuInFront() && !share->continuing; });
    EXPECT_EQ(share->theme, Theme::White);
    w->Withdraw<ThemeSource>(white);
}

}  // namespace
}  // namespace sparvo::testing
