/*
 * Plays real MP4 files, recorded by the tests themselves, in a single gallery cell on a small
 * canvas. A file has to lie in the preview's folder as the template's picName plus ".mp4" before
 * Show() is called. Show() gives the cell its template, and the world is then stepped so that
 * playback can start or be refused. The result is read from playing() and from which of the two
 * images, still or video, is enabled.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "menus/TemplatePreview.h"
#include "platform/codec/Bitmap.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Mp4Recorder.h"
#include "platform/media/VideoPlayer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "support/HeadlessWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

// A short looping preview: a second of frames turning from red to blue.
bool RecordPreview(const std::filesystem::path& file, int width = 64, int height = 64) {
    RecordingSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framesPerSecond = 10;
    Mp4Recorder recorder(file, settings);
    // Four bytes a pixel: a 64 x 64 frame takes 16384. Filling with 255 makes the alpha opaque
    // from the start.
    const auto pixels = static_cast<size_t>(width * height * 4);
    for (int i = 0; i < 10; ++i) {
        Bitmap frame{width, height, std::vector<uint8_t>(pixels, 255)};
        for (size_t p = 0; p < frame.rgba.size(); p += 4) {
            // Ten frames keep both values within a byte: red falls from 255 to 30 while blue rises
            // from 0 to 225.
            frame.rgba[p] = static_cast<uint8_t>(255 - i * 25);
            frame.rgba[p + 2] = static_cast<uint8_t>(i * 25);
        }
        // A refused frame is offered again for as long as the recorder calls its time due, and
        // given up once it does not. Without the retry the recording could come out with frames
        // missing.
        while (!recorder.AddFrame(frame, i / 10.0)) {
            if (!recorder.IsDue(i / 10.0)) break;
        }
    }
    recorder.Finish();
    // True needs both the recorder's success and the file on disk, so that a test can assert it
    // before relying on the video.
    return recorder.WaitForResult(10) && std::filesystem::exists(file);
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        // PlayerPrefs works on this test's own in-memory store, so one test's keys do not reach
        // the next.
        PlayerPrefs::Use(&prefs);
        // Previews play for this group, so each test starts in it; the test of hidden videos
        // changes it case by case.
        prefs.SetString(TemplatePreview::kVideoGroupKey, TemplatePreview::kVideoGroup);
        GameObject& canvas = scene_ui::CanvasObject(w.world(), "Canvas");
        group = &canvas.AddComponent<CanvasGroup>();
        GameObject& cell = w->CreateObject("Cell", &canvas.transform());
        cell.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        GameObject& still = w->CreateObject("Thumbnail", &cell.transform());
        still.AddComponent<RectTransform>().Stretch();
        // The video hangs below the still, so it is drawn over it. The two are therefore switched
        // by enabling their images: deactivating the still's object would take the video away too.
        GameObject& video = w->CreateObject("ThumbnailVideo", &still.transform());
        video.AddComponent<RectTransform>().Stretch();
        preview = &cell.AddComponent<TemplatePreview>();
        preview->thumbnail = &still.AddComponent<RawImage>();
        preview->thumbnaiVideo = &video.AddComponent<RawImage>();
        preview->videoFolder = folder.path();
    }
    // The store is a member of the fixture and dies with it, so PlayerPrefs has to let go of it
    // first.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    static ItemDataPtr Template(const std::string& picName, const std::string& video = "1") {
        auto item = std::make_shared<ItemData>();
        item->picName = picName;
        item->templateVideo = video;
        return item;
    }
    // SetUp adds no player; the preview puts one on the video's object. This is null until then,
    // so the tests ask for it after playing() has been asserted.
    const VideoPlayer* Player() const {
        return preview->thumbnaiVideo->gameObject().GetComponent<VideoPlayer>();
    }

    HeadlessWorld w;
    PreferenceStore prefs{":memory:"};
    TempFolder folder;
    CanvasGroup* group = nullptr;
    TemplatePreview* preview = nullptr;
};

TEST_F(Preview, AVideoTemplatePlaysInItsCellAndPausesWhileHidden) {
    ASSERT_TRUE(RecordPreview(folder.path() / "tiger.mp4"));
    preview->Show(Template("tiger"));
    w.StepFor(0.5);
    ASSERT_TRUE(preview->playing());
    EXPECT_TRUE(preview->thumbnaiVideo->enabled());
    EXPECT_FALSE(preview->thumbnail->enabled()) << "the opaque video covers the still";
    EXPECT_EQ(preview->thumbnaiVideo->texture, Player()->texture());
    const long shown = Player()->framesShown();
    w.StepFor(1.5);
    // The recording has ten frames in all, so more than ten further ones can be shown only by
    // starting over.
    EXPECT_GT(Player()->framesShown(), shown + 10) << "it loops";

    group->alpha = 0;  // the menu went behind another screen
    w.Step();
    // The count is taken after one step, when the pause has had its chance to take effect; from
    // then on it must stand still for a whole second.
    const long paused = Player()->framesShown();
    w.StepFor(1);
    EXPECT_FALSE(preview->playing());
    EXPECT_EQ(Player()->framesShown(), paused);
    group->alpha = 1;
    w.StepFor(0.5);
    EXPECT_TRUE(preview->playing());

    preview->Show(Template("tiger", ""));  // the cell is given a template without a video
    w.Step();
    EXPECT_FALSE(preview->thumbnaiVideo->enabled());
    EXPECT_TRUE(preview->thumbnail->enabled());
}

TEST_F(Preview, AVideoThatIsNotSquareShowsItsMiddleLikeTheThumbnail) {
    struct Case {
        int width, height;
        Rect uv;
    };
    // The middle square is cut out in texture coordinates. At 128 x 64 it is 64 / 128 = 0.5 wide
    // and starts at (1 - 0.5) / 2 = 0.25; at 64 x 128 the same holds for the height.
    for (const Case& c : {Case{64, 64, {0, 0, 1, 1}}, Case{128, 64, {0.25f, 0, 0.5f, 1}},
                          Case{64, 128, {0, 0.25f, 1, 0.5f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string name = "v" + std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(RecordPreview(folder.path() / (name + ".mp4"), c.width, c.height));
        preview->Show(Template(name));
        w.StepFor(0.3);
        ASSERT_TRUE(preview->playing());
        const Rect uv = preview->thumbnaiVideo->uvRect;
        EXPECT_NEAR(uv.x, c.uv.x, 1e-4);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-4);
        EXPECT_NEAR(uv.width, c.uv.width, 1e-4);
        EXPECT_NEAR(uv.height, c.uv.height, 1e-4);
    }
}

TEST_F(Preview, NoVideoPlaysWhereThePlayerShouldNotSeeIt) {
    ASSERT_TRUE(RecordPreview(folder.path() / "tiger.mp4"));
    struct Case {
        std::string why;
        std::string group, video, startedKey;
    };
    // Each case breaks one condition for playing while tiger.mp4 itself is there, so a missing
    // file cannot be the reason. An empty group stands for the group that does get videos.
    for (const Case& c :
         {Case{"group a", "ab_0510_videolist_a", "1", ""}, Case{"no video", "", "", ""},
          Case{"started", TemplatePreview::kVideoGroup, "1", "ItemHasColoringtiger"},
          Case{"complete", TemplatePreview::kVideoGroup, "1", "TemplateCompletetiger"}}) {
        SCOPED_TRACE(c.why);
        prefs.SetString(TemplatePreview::kVideoGroupKey,
                        c.group.empty() ? TemplatePreview::kVideoGroup : c.group);
        // The store lives through the whole loop. A key left over from the "started" case would
        // keep the video away in the "complete" case and hide a fault there.
        prefs.DeleteKey("ItemHasColoringtiger");
        prefs.DeleteKey("TemplateCompletetiger");
        if (!c.startedKey.empty()) prefs.SetInt(c.startedKey, 1);
        preview->Show(Template("tiger", c.video));
        w.StepFor(0.3);
        EXPECT_FALSE(preview->playing());
        EXPECT_FALSE(preview->thumbnaiVideo->enabled());
    }
}

TEST_F(Preview, AVideoThatDoesNotDecodeLeavesTheStillThumbnailAndIsReportedOnce) {
    ASSERT_TRUE(RecordPreview(folder.path() / "whole.mp4"));
    std::ifstream whole(folder.path() / "whole.mp4", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    // The last case is the first third of a good recording, so it begins like a real video and
    // then breaks off.
    for (const auto& [name, content] : {std::pair<std::string, std::string>{"empty", ""},
                                        {"text", "not a video at all"},
                                        {"cut", bytes.substr(0, bytes.size() / 3)}}) {
        SCOPED_TRACE(name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the preview opens it.
        std::ofstream(folder.path() / (name + ".mp4"), std::ios::binary) << content;
        LogCapture log;
        for (int again = 0; again < 3; ++again) {
            preview->Show(Template(name));
            w.StepFor(0.3);
            EXPECT_FALSE(preview->playing());
            EXPECT_FALSE(preview->thumbnaiVideo->enabled());
            EXPECT_TRUE(preview->thumbnail->enabled());
        }
        // The capture is new for each file and spans three calls of Show(), so one line in total
        // means the repeats stayed quiet. Either level will do.
        EXPECT_EQ(log.Warnings() + log.Errors(), 1);
    }
}

}  // namespace
}  // namespace sparvo::testing
