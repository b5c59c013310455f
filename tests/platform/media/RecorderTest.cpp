/*
 * Records videos through Mp4Recorder, directly or behind a camera, and reads the files back to
 * judge them. Frames and their times go into a queue that the encoder empties in the background,
 * so a result is there only after finishing and waiting. The direct tests take it from the
 * recorder; the camera tests get it in a callback while they step the world. The tests also watch
 * the folder, where a failed or abandoned recording may leave nothing behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "MediaFixtures.h"
#include "platform/engine/GameObject.h"
#include "platform/media/CameraRecorder.h"
#include "platform/media/Mp4Recorder.h"
#include "platform/media/VideoDecoder.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::FilesIn;
using testing::HeadlessScreen;
using testing::HeadlessWorld;
using testing::Near;
using testing::SolidFrame;
using testing::TempFolder;

constexpr Color32 kGreen{20, 200, 40, 255};

TEST(Mp4Recording, TheFileCarriesTheRecordingSettings) {
    TempFolder folder;
    const auto file = folder / "replay.mp4";
    const RecordingSettings settings;  // 480 x 854, 30 fps, 5,909,760 bit/s, a key frame every 3 s
    ASSERT_TRUE(
        testing::RecordColors(file, settings, {{kGreen, 50}, {{200, 40, 20, 255}, 50}}, 120, 214));
    // The finished file is alone in the folder, so no working file has been left beside it.
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"replay.mp4"});

    const std::optional<testing::Mp4Facts> facts = testing::ReadMp4(file);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->streams, 1);  // no sound track
    EXPECT_EQ(facts->codec, "h264");
    EXPECT_EQ(facts->width, 480);
    EXPECT_EQ(facts->height, 854);
    EXPECT_EQ(facts->rateNum, 30);
    EXPECT_EQ(facts->rateDen, 1);
    // 100 frames at 30 fps last 3.33 s; the tolerance is a little more than one frame.
    EXPECT_NEAR(facts->seconds, 100 / 30.0, 0.04);
    ASSERT_EQ(facts->frames.size(), 100u);
    EXPECT_EQ(facts->frames.front(), 0);
    EXPECT_EQ(facts->frames.back(), 99);
    // The color changes at frame 50, yet no key frame may appear there. They come every 90 frames,
    // which is 3 s at 30 fps.
    EXPECT_EQ(facts->keyFrames, (std::vector<int>{0, 90}));
    // The spaces are part of the search, so that keyint=900 would not match.
    EXPECT_NE(facts->encoderOptions.find(" keyint=90 "), std::string::npos)
        << facts->encoderOptions;
    // x264 states the rate in kbit/s, so 5,909,760 bit/s shows as 5909.
    EXPECT_NE(facts->encoderOptions.find(" bitrate=5909 "), std::string::npos);
}

TEST(Mp4Recording, FramesHandedOverFasterThanTheEncoderTakesThemAreDroppedAndCounted) {
    TempFolder folder;
    RecordingSettings settings;
    settings.queuedFramesAtMost = 2;
    Mp4Recorder recorder(folder / "fast.mp4", settings);
    // Handed over at once: the encoder has not even started when the queue is full.
    const Bitmap frame = SolidFrame(64, 64, kGreen);
    int taken = 0;
    // Every frame is either taken or counted as dropped, so the two add up to 60 whatever the
    // encoder's speed.
    for (int i = 0; i < 60; ++i) taken += recorder.AddFrame(frame, i / 30.0) ? 1 : 0;
    // The times offered so far ran up to 59 / 30, so 1.0 goes backwards. This refusal is not
    // counted as a drop, or the sum below would be 61.
    EXPECT_FALSE(recorder.AddFrame(frame, 1.0));  // not a new frame's time
    EXPECT_GT(recorder.framesDropped(), 0);
    EXPECT_EQ(taken + recorder.framesDropped(), 60);
    recorder.Finish();
    // After Finish a frame is refused even though its time is a later one.
    EXPECT_FALSE(recorder.AddFrame(frame, 3.0));
    ASSERT_TRUE(recorder.WaitForResult(30));
    const auto result = recorder.TakeResult();
    ASSERT_TRUE(result && result->written) << result->error;
    EXPECT_EQ(result->framesWritten, taken);
    EXPECT_EQ(result->framesDropped, recorder.framesDropped());
    EXPECT_FALSE(recorder.TakeResult());  // once only
    const auto facts = testing::ReadMp4(folder / "fast.mp4");
    ASSERT_TRUE(facts);
    // Dropped frames can leave gaps in the numbering, so the number of packets is compared and not
    // their indexes.
    EXPECT_EQ(facts->frames.size(), static_cast<size_t>(taken));
}

TEST(Mp4Recording, ARecordingThatCannotBeWrittenReportsFailureAndLeavesNoFile) {
    TempFolder folder;
    // A plain file in a folder's place: no path below it can be created.
    std::ofstream(folder / "file.txt") << "a file where a folder should be";
    RecordingSettings odd;
    odd.width = 481;  // the encoder takes even sizes only
    struct Case {
        std::filesystem::path file;
        RecordingSettings settings;
        // One frame unless a case says otherwise. With 0 frames the settings and the path are
        // fine, yet a video of nothing still counts as a failure.
        int frames = 1;
    };
    const std::vector<Case> cases = {
        {folder / "file.txt" / "replay.mp4", {}},
        {folder / "missing" / "replay.mp4", {}},
        {folder / "odd.mp4", odd},
        {folder / "nothing.mp4", {}, 0},
    };
    for (const Case& c : cases) {
        Mp4Recorder recorder(c.file, c.settings);
        for (int i = 0; i < c.frames; ++i) recorder.AddFrame(SolidFrame(64, 64, kGreen), i / 30.0);
        recorder.Finish();
        // A failure comes the same way as a success, as a result to wait for and take, with the
        // reason in its error.
        ASSERT_TRUE(recorder.WaitForResult(30)) << c.file;
        const auto result = recorder.TakeResult();
        ASSERT_TRUE(result) << c.file;
        EXPECT_FALSE(result->written) << c.file;
        EXPECT_FALSE(result->error.empty()) << c.file;
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.file;
    }
    // The missing folder has not been created either, and no partial file is left over.
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"file.txt"});
}

TEST(Mp4Recording, AnAbandonedRecordingLeavesNothing) {
    TempFolder folder;
    {
        // The inner block destroys the recorder without Finish before the folder is looked at.
        // Full-size frames give the encoder real work to be interrupted in.
        Mp4Recorder recorder(folder / "left.mp4");
        for (int i = 0; i < 5; ++i) recorder.AddFrame(SolidFrame(480, 854, kGreen), i / 30.0);
    }
    EXPECT_TRUE(FilesIn(folder.path()).empty());
}

// A camera over a green square, recorded as the game records a replay.
class CameraRecording : public ::testing::TestWithParam<bool> {
protected:
    CameraRecording() {
        GameObject& eye = w->CreateObject("camera");
        eye.transform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        auto& square = w->CreateObject("square").AddComponent<SpriteRenderer>();
        // A white texture takes on the renderer's color, so the square shows as kGreen. Camera and
        // square share x and y, which puts it in the middle of the picture, where a pixel is
        // checked later.
        square.sprite = Sprite::Whole(Texture::Solid(4, 4, Color::White()), 4);
        square.color = kGreen.ToColor();
        recorder = &w.Spawn<CameraRecorder>("recorder");
        recorder->camera = camera;
        recorder->settings.width = 96;
        recorder->settings.height = 170;
        // More than the 30 frames recorded below, so none is dropped even if the encoder has not
        // started.
        recorder->settings.queuedFramesAtMost = 64;  // the world runs faster than real time here
        // Notes the calling thread along with the result, so the test can tell where the callback
        // ran.
        recorder->onFinished = [this](const RecordingResult& r) {
            result = r;
            reportedOn = std::this_thread::get_id();
        };
    }

    HeadlessWorld w;
    // Built from the world, so it has to come after w, and it is destroyed before it.
    HeadlessScreen screen{w.world(), 96, 170};
    Camera* camera = nullptr;
    CameraRecorder* recorder = nullptr;
    std::optional<RecordingResult> result;
    std::thread::id reportedOn;
};

TEST_P(CameraRecording, FramesOfTheCameraReachTheFileAndThePathComesBackOnTheMainThread) {
    // The test runs once with the camera drawing to the screen and once with a target texture of
    // its own.
    const bool drawsIntoATarget = GetParam();
    if (drawsIntoATarget) camera->targetTexture = Texture::RenderTarget(96, 170);
    TempFolder folder;
    ASSERT_TRUE(recorder->StartRecording(folder / "replay.mp4"));
    for (int frame = 0; frame < 40; ++frame) {  // a second at 40 frames a second: 30 are due
        // 40 passes of 1/40 s make one second. Only 30 frames fall due in it, so one pass in four
        // captures nothing.
        screen.Render();
        w.Step(1.0 / 40);
    }
    EXPECT_EQ(recorder->framesCaptured(), 30);
    recorder->StopRecording();
    // Stopping does not wait for the encoder; the file is completed in the background.
    EXPECT_TRUE(recorder->isFinishing());
    // The limit is in real time because the encoder works in real time. Stepping meanwhile is what
    // gives the recorder its chance to call back on this thread.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < until) {
        w.Step(1.0 / 40);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    ASSERT_TRUE(result->written) << result->error;
    EXPECT_EQ(result->path, folder / "replay.mp4");
    EXPECT_EQ(result->framesWritten, 30);
    EXPECT_FALSE(recorder->isFinishing());
    // A recording may neither leave a target behind on the camera nor take away the one it had.
    EXPECT_EQ(camera->targetTexture != nullptr, drawsIntoATarget);

    std::string error;
    auto decoder = VideoDecoder::OpenFile(result->path, &error);
    ASSERT_TRUE(decoder) << error;
    // Moves on to the first frame, which has to be current before its pixels can be read.
    decoder->TakeNext();
    Bitmap first;
    ASSERT_TRUE(decoder->CurrentPixels(first, &error));
    // The centre of the 96 x 170 picture, well inside the square.
    const size_t middle = first.PixelIndex(48, 85);
    // Encoding is lossy and converts colors, so each channel may be off by up to 24.
    EXPECT_TRUE(Near({first.rgba[middle], first.rgba[middle + 1], first.rgba[middle + 2], 255},
                     kGreen, 24));
}

INSTANTIATE_TEST_SUITE_P(TargetOrNot, CameraRecording, ::testing::Bool());

// A plain TEST_F has no parameter, so GetParam must not be called here.
TEST_F(CameraRecording, NothingIsReportedOrLeftWhenTheRecorderGoesFirst) {
    TempFolder folder;
    ASSERT_TRUE(recorder->StartRecording(folder / "replay.mp4"));
    screen.Render();
    w.Step(1.0 / 30);
    w->Destroy(recorder->gameObject());
    // One more step after the object is gone gives a late callback the chance to show itself.
    w.Step(1.0 / 30);
    EXPECT_FALSE(result);
    EXPECT_TRUE(FilesIn(folder.path()).empty());
}

}  // namespace
}  // namespace sparvo
