/*
 * Records a short clip, plays it through VideoPlayer in a headless world and checks what the
 * player's texture shows. The clip is recorded once for the suite and shared through a static
 * folder, while each test gets a fresh world and spawns its own player. A test steps the world to
 * a chosen moment and compares the middle pixel with red or blue. The last test swaps the clip for
 * paths that give no video and counts log entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MediaFixtures.h"
#include "platform/engine/GameObject.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;
using testing::Near;
using testing::TempFolder;

constexpr Color32 kRed{230, 20, 20, 255};
constexpr Color32 kBlue{20, 20, 230, 255};
constexpr int kTolerance = 24;  // what the video's color coding loses

Color32 PixelOf(const Texture& texture, int x, int y) {
    const Bitmap& b = texture.pixels();
    const size_t i = b.PixelIndex(x, y);
    return {b.rgba[i], b.rgba[i + 1], b.rgba[i + 2], b.rgba[i + 3]};
}

Color32 Middle(const Texture& texture) {
    return PixelOf(texture, texture.width() / 2, texture.height() / 2);
}

// True when the alpha byte of each pixel is zero. The bytes run red, green, blue, alpha, so the
// walk starts at 3 and moves on by 4; the color bytes are not looked at, and a bitmap with no
// pixels counts as clear.
bool Clear(const Texture& texture) {
    const Bitmap& b = texture.pixels();
    for (size_t i = 3; i < b.rgba.size(); i += 4) {
        if (b.rgba[i] != 0) return false;
    }
    return true;
}

// A video of two seconds at 30 frames a second: a red second, then a blue one.
class Videos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        RecordingSettings settings;
        settings.width = 64;
        settings.height = 112;
        ASSERT_TRUE(testing::RecordColors(Video(), settings, {{kRed, 30}, {kBlue, 30}}));
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::filesystem::path Video() { return *folder_ / "red-blue.mp4"; }

    // The address and looping are set before the first step, because that step is what starts the
    // playing.
    VideoPlayer& Player(bool looping = true) {
        VideoPlayer& player = w.Spawn<VideoPlayer>("video");
        player.url = Video();
        player.isLooping = looping;
        return player;
    }

    static TempFolder* folder_;
    HeadlessWorld w;
};

TempFolder* Videos::folder_ = nullptr;

TEST_F(Videos, TheFirstFrameIsShownAtOnceAndDrawsOnScreen) {
    VideoPlayer& player = Player();
    w.Step();  // starts, and shows the first frame
    ASSERT_TRUE(player.isPlaying());
    const Texture& texture = *player.texture();
    ASSERT_EQ(texture.width(), 64);
    ASSERT_EQ(texture.height(), 112);
    EXPECT_TRUE(Near(Middle(texture), kRed, kTolerance));

    HeadlessScreen screen(w.world(), 64, 112);
    GameObject& eye = w->CreateObject("camera");
    eye.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the height of the view: 1 gives two units from top to bottom, which the 112 pixels at
    // 56 a unit fill.
    camera.orthographicSize = 1;
    auto& picture = w->CreateObject("picture").AddComponent<SpriteRenderer>();
    picture.sprite = Sprite::Whole(player.texture(), 56);  // two units high: the whole screen
    screen.Render();
    EXPECT_TRUE(Near(screen.At(32, 56), kRed, kTolerance));
}

TEST_F(Videos, FramesFollowTheWorldsTimeAndLoop) {
    VideoPlayer& player = Player();
    w.StepFor(0.9);
    EXPECT_TRUE(Near(Middle(*player.texture()), kRed, kTolerance));
    EXPECT_NEAR(player.time(), 0.9, 0.05);
    // 0.9 + 0.2 = 1.1 seconds, just inside the blue second.
    w.StepFor(0.2);
    EXPECT_TRUE(Near(Middle(*player.texture()), kBlue, kTolerance));
    // 2.1 seconds in all. The time wraps to about 0.1, but framesShown goes on counting through
    // the loop and so passes 60.
    w.StepFor(1.0);  // past the end: the start again
    EXPECT_TRUE(Near(Middle(*player.texture()), kRed, kTolerance));
    EXPECT_LT(player.time(), 0.2);
    EXPECT_GT(player.framesShown(), 60);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(Videos, WithoutLoopingItStopsOnItsLastFrame) {
    VideoPlayer& player = Player(false);
    w.StepFor(3);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(Near(Middle(*player.texture()), kBlue, kTolerance));
    // Two seconds at 30 frames; the third second adds nothing to the count.
    EXPECT_EQ(player.framesShown(), 60);
}

TEST_F(Videos, AHiddenPlayerHoldsItsFrame) {
    VideoPlayer& player = Player();
    w.StepFor(0.5);
    // The player's own time is kept rather than 0.5, since the checks below compare exactly.
    const double shown = player.time();
    player.SetEnabled(false);
    w.StepFor(1.0);
    EXPECT_EQ(player.time(), shown);
    // No step lies between the two calls, so the player goes straight from disabled to enabled on
    // an inactive object, and both ways of hiding are tested.
    player.SetEnabled(true);
    player.gameObject().SetActive(false);
    w.StepFor(1.0);
    EXPECT_EQ(player.time(), shown);
    EXPECT_TRUE(Near(Middle(*player.texture()), kRed, kTolerance));
    player.gameObject().SetActive(true);
    // The two hidden seconds equal one whole loop, so a player that had run on would also stand
    // near 1.1 here. The exact comparisons above are what show the hold.
    w.StepFor(0.6);  // goes on from where it was
    EXPECT_NEAR(player.time(), shown + 0.6, 0.05);
    EXPECT_TRUE(Near(Middle(*player.texture()), kBlue, kTolerance));
}

TEST_F(Videos, AVideoThatDoesNotDecodeIsBlankAndLoggedOnce) {
    TempFolder broken;
    std::ifstream in(Video(), std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(broken / "empty.mp4").flush();
    std::ofstream(broken / "text.mp4") << "this is no video, only a line of text\n";
    std::ofstream(broken / "cut.mp4", std::ios::binary) << good.substr(0, good.size() / 2);
    std::ofstream(broken / "head.mp4", std::ios::binary) << good.substr(0, 600);
    std::filesystem::create_directory(broken / "folder.mp4");
    for (const char* name :
         {"empty.mp4", "text.mp4", "cut.mp4", "head.mp4", "folder.mp4", "missing.mp4"}) {
        // A world for each file, so that its log starts without the entries of the file before.
        HeadlessWorld world;
        VideoPlayer& player = world.Spawn<VideoPlayer>("video");
        player.url = broken / name;
        world.StepFor(0.5);
        // Asks again after the failure: this must neither start the player nor log a second time.
        player.Play();
        world.StepFor(0.5);
        EXPECT_FALSE(player.isPlaying()) << name;
        EXPECT_FALSE(player.isPrepared()) << name;
        EXPECT_TRUE(Clear(*player.texture())) << name;
        EXPECT_EQ(world.log().Count(name), 1) << name;
        // Together with the count above: the entry that names the file is the sole warning or
        // error.
        EXPECT_EQ(world.log().Warnings() + world.log().Errors(), 1) << name;
    }
}

}  // namespace
}  // namespace sparvo
