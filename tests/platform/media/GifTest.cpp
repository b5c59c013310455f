/*
 * Records a short noisy video and converts it to GIF under three byte limits, to check that a GIF
 * either fits or leaves no file. The video is made once and shared by the cases, while the output
 * is removed before each, so every existence check speaks of its own conversion. A cut-off copy of
 * the video then serves as unreadable input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "platform/codec/Bitmap.h"
#include "platform/media/GifWriter.h"
#include "platform/media/Mp4Recorder.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

// A few frames of noise over a moving bar: the hardest kind of picture for a GIF.
std::filesystem::path NoisyVideo(const TempFolder& folder) {
    const auto file = folder / "noise.mp4";
    RecordingSettings settings;
    settings.width = 480;
    settings.height = 854;
    Mp4Recorder recorder(file, settings);
    // A fixed seed gives the same noise, and so comparable sizes, in every run.
    std::mt19937 noise(7);
    // A frame refused by a full queue is offered again with the same time after a short wait, so
    // all 8 get in. The fourth byte of a pixel is its alpha and stays 255.
    for (int i = 0; i < 8; ++i) {
        Bitmap frame{240, 428, std::vector<uint8_t>(240 * 428 * 4, 255)};
        for (size_t p = 0; p < frame.rgba.size(); ++p)
            if (p % 4 != 3) frame.rgba[p] = static_cast<uint8_t>(noise() & 0xFF);
        while (!recorder.AddFrame(frame, i / 30.0)) recorder.WaitForResult(0.01);
    }
    recorder.Finish();
    // The file is complete only once the encoder has reported its result.
    recorder.WaitForResult(30);
    return file;
}

TEST(Gif, StaysWithinItsWidthAndSizeOrIsNotMadeAtAll) {
    TempFolder folder;
    const auto video = NoisyVideo(folder);
    ASSERT_TRUE(std::filesystem::exists(video));
    struct Case {
        size_t largestBytes;
        bool written;
    };
    // The limits are a roomy one, a tight one, and one of 100 bytes that no GIF of this video can
    // meet.
    for (const Case c : {Case{4 * 1024 * 1024, true}, Case{300 * 1024, true}, Case{100, false}}) {
        SCOPED_TRACE(c.largestBytes);
        const auto gif = folder / "replay.gif";
        std::filesystem::remove(gif);
        const GifWriter::Outcome made = GifWriter::FromVideo(video, gif, {480, c.largestBytes});
        EXPECT_EQ(made.written, c.written) << made.error;
        EXPECT_EQ(std::filesystem::exists(gif), c.written);
        EXPECT_FALSE(std::filesystem::exists(gif.string() + ".part"));
        if (!c.written) continue;
        EXPECT_LE(made.width, 480);
        EXPECT_LE(std::filesystem::file_size(gif), c.largestBytes);
        EXPECT_GT(made.frames, 1);
    }
    // What is not a video makes no GIF.
    const auto text = folder / "not.mp4";
    std::filesystem::copy_file(video, text);
    std::filesystem::resize_file(text, 100);
    EXPECT_FALSE(GifWriter::FromVideo(text, folder / "none.gif").written);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.gif"));
}

}  // namespace
}  // namespace sparvo::testing
