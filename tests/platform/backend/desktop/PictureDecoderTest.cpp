/*
 * Checks that picture bytes become a bitmap no larger than a given cap, and that unusable bytes
 * are refused with a message. The decoder cases feed it pictures built in memory or read from a
 * fixture. The gallery cases run a component inside a headless world: a pick hands back an outcome
 * and a path through a callback, and the path then goes to the gallery's own decode, which reads
 * the file at that later moment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopPhotoGallery.h"
#include "platform/backend/desktop/PictureDecoder.h"
#include "platform/codec/Png.h"
#include "platform/storage/Files.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

// Draws an opaque picture, red on the left and blue on the right, so a decoded copy shows whether
// sides and channels kept their order. The halves split at width / 2: with width 1 that is 0, and
// the one pixel is blue.
std::vector<uint8_t> PngOf(int width, int height) {
    Bitmap image{width, height, {}};
    image.rgba.assign(static_cast<size_t>(width * height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = image.PixelIndex(x, y);
            image.rgba[at] = x < width / 2 ? 255 : 0;
            image.rgba[at + 2] = x < width / 2 ? 0 : 255;
            image.rgba[at + 3] = 255;
        }
    return *Png::Encode(image);
}

// A JPEG made by ffmpeg, read from the test's fixtures folder.
std::vector<uint8_t> Jpeg() {
    // A file that cannot be read gives an empty vector, which the test asserts on before it
    // decodes.
    return Files::ReadBytes(std::filesystem::path(SPARVO_TEST_FIXTURES) / "creation/blue.jpg")
        .value_or(std::vector<uint8_t>{});
}

TEST(PictureDecoder, DecodesPngAndJpegScaledDownToTheCap) {
    // The longer side is brought to the cap and the other follows in proportion: 400 x 100 becomes
    // 200 x 50.
    auto png = PictureDecoder::Decode(PngOf(400, 100), 200);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 200);
    EXPECT_EQ(png->height, 50);
    EXPECT_EQ(png->rgba[0], 255);                            // red on the left
    EXPECT_EQ(png->rgba[png->PixelIndex(199, 0) + 2], 255);  // blue on the right
    const std::vector<uint8_t> jpeg = Jpeg();
    ASSERT_FALSE(jpeg.empty());
    auto decoded = PictureDecoder::Decode(jpeg, 2048);
    ASSERT_TRUE(decoded);
    // A picture below the cap keeps its size and is not enlarged.
    EXPECT_EQ(decoded->width, 80);
    EXPECT_EQ(decoded->height, 60);
    EXPECT_GT(decoded->rgba[2], 200);  // blue
}

TEST(PictureDecoder, RefusesWhatIsNoPictureOrTooLargeBeforeDecoding) {
    std::vector<uint8_t> huge = PngOf(1, 1);
    const uint8_t side[4] = {0, 0, 0x4E, 0x20};  // 20,000
    // Bytes 16 to 19 of a PNG hold the width and 20 to 23 the height, most significant byte first.
    // The pixel data still belongs to a 1 x 1 picture, so the refusal has to come from the header.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    EXPECT_EQ(PictureDecoder::ReadSize(huge)->width, 20000);
    std::vector<uint8_t> truncated = PngOf(30, 30);
    // The signature and the header chunk take 33 bytes, so the size survives the cut but the
    // picture data does not.
    truncated.resize(40);
    const std::string text = "not a picture at all";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"text", {text.begin(), text.end()}, "not a PNG or JPEG"},
        {"20000 x 20000", huge, "too large"},
        {"cut short", truncated, "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PictureDecoder::Decode(c.bytes, 2048, &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DesktopPhotoGallery, APresetPickAnswersOnTheNextFrameAndAMissingFileIsAnError) {
    TempFolder folder;
    const auto file = folder / "photo.png";
    ASSERT_TRUE(Files::WriteAtomic(file, PngOf(8, 4)));
    HeadlessWorld w;
    auto& gallery = w.Spawn<DesktopPhotoGallery>("PhotoGallery");
    gallery.presetPick = file;
    w.Step();
    std::vector<PhotoGallery::Answer> answers;
    w->Use<PhotoGallery>().PickImage("Select a PNG image",
                                     [&](PhotoGallery::Answer a) { answers.push_back(a); });
    // The callback does not run inside PickImage; the next step delivers the answer.
    EXPECT_TRUE(answers.empty());
    w.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, PhotoGallery::Outcome::Picked);
    EXPECT_TRUE(gallery.Decode(answers[0].path, 2048));
    std::remove(file.c_str());  // deleted between the pick and the read
    std::string error;
    EXPECT_FALSE(gallery.Decode(answers[0].path, 2048, &error));
    EXPECT_FALSE(error.empty());
}

TEST(DesktopPhotoGallery, WithoutTheDialogProgramThePickSaysWhatToInstall) {
    HeadlessWorld w;
    auto& gallery = w.Spawn<DesktopPhotoGallery>("PhotoGallery");
    gallery.dialogProgram = "no-such-dialog-program";
    w.Step();
    std::vector<PhotoGallery::Answer> answers;
    // Here the answer comes inside the call, with no step in between. The reason names zenity, not
    // the program set above.
    gallery.PickImage("Select a PNG image", [&](PhotoGallery::Answer a) { answers.push_back(a); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, PhotoGallery::Outcome::Unavailable);
    EXPECT_EQ(answers[0].reason, "zenity");
}

}  // namespace
}  // namespace sparvo::testing
