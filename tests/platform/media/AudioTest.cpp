/*
 * Plays real clips through the mixer and checks what an AudioSource counts as playing. Clips come
 * from bytes, files or resources and go to a source as one-shots or as its own clip; the count
 * rises with a play and falls with a stop, a disable or a natural end. The mixer runs on its own
 * thread, so natural ends are polled for, while counts after a call are checked at once. The audio
 * device is shared by the process, which is why the case without one runs in a child process.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "MediaFixtures.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioSource.h"
#include "platform/storage/Resources.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::TempFolder;
using testing::ToneWav;

// Taken from the source path, so the sound fixtures are found whatever the working directory is.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

// Polls the mixer, which plays on its own thread, for up to two seconds of real time.
template <typename Condition>
bool Within2Seconds(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the clock, so it gets at least one try.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. This has to come
        // before Open, as SDL reads the variable when it starts its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // mixed and thrown away, in real time
        ASSERT_TRUE(AudioDevice::Shared().Open());
    }

    HeadlessWorld w;
    // Spawned in the world above, so w has to be declared first.
    AudioSource& source = w.Spawn<AudioSource>("sounds");
};

TEST_F(Sounds, OneShotsOverlapTheClipAndStopEndsThemAll) {
    // A full second, so that no play ends by itself while the counts are checked.
    const std::vector<uint8_t> wav = ToneWav(1.0);
    AudioClipPtr tone = AudioClip::FromBytes(wav, "tone");
    ASSERT_TRUE(tone && !tone->silent());
    EXPECT_NEAR(tone->length(), 1.0, 0.01);

    source.PlayOneShot(tone);
    source.PlayOneShot(tone, 0.5f);
    EXPECT_EQ(source.playingCount(), 2);
    source.clip = tone;
    source.loop = true;
    source.Play();
    source.Play();  // starts the clip anew rather than a second time
    // Two one-shots and one looping clip make 3; the second Play replaced the first.
    EXPECT_EQ(source.playingCount(), 3);
    source.SetVolume(0.3f);
    EXPECT_EQ(source.playingCount(), 3);

    // Stop ends the one-shots as well as the loop, so the count drops from 3 to 0.
    source.Stop();
    EXPECT_EQ(source.playingCount(), 0);
    source.PlayOneShot(tone);
    EXPECT_EQ(source.playingCount(), 1);
    source.SetEnabled(false);  // a disabled source falls silent and plays nothing new
    EXPECT_EQ(source.playingCount(), 0);
    source.PlayOneShot(tone);
    EXPECT_EQ(source.playingCount(), 0);
}

TEST_F(Sounds, AOneShotEndsOnItsOwnWhileALoopGoesOn) {
    const std::vector<uint8_t> wav = ToneWav(0.05);
    AudioClipPtr blip = AudioClip::FromBytes(wav, "blip");
    ASSERT_TRUE(blip);
    AudioSource& music = w.Spawn<AudioSource>("music");
    // A source of its own for the loop: isPlaying speaks for the whole source, so a loop on the
    // first one would hide the one-shot's end. Both play the same 0.05 s blip, so only looping can
    // keep the music going.
    music.clip = blip;
    music.loop = true;
    music.Play();
    source.PlayOneShot(blip);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(Within2Seconds([&] { return !source.isPlaying(); }));
    EXPECT_TRUE(music.isPlaying());
    // The ended play's channel serves new plays without touching this source.
    AudioSource& other = w.Spawn<AudioSource>("other");
    for (int i = 0; i < 40; ++i) other.PlayOneShot(blip);
    EXPECT_FALSE(source.isPlaying());
    // Overlapping plays of one clip all count: none is refused and none replaces an earlier one.
    EXPECT_EQ(other.playingCount(), 40);
    other.Stop();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Sounds, AShippedOggClipPlays) {
    const Resources resources(kHere);
    // The name is relative to the resource root and has no extension.
    AudioClipPtr tone = AudioClip::FromResource(resources, "sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_NEAR(tone->length(), 0.3, 0.02);
    source.PlayOneShot(tone);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Sounds, AMissingOrUnreadableClipIsSilentAndLoggedOnce) {
    TempFolder folder;
    std::ofstream(folder / "text.ogg") << "no sound at all";
    std::ofstream(folder / "empty.wav").flush();
    std::vector<uint8_t> cut = ToneWav(0.2);
    // A WAV header from ToneWav takes 44 bytes, so 30 bytes break off inside the format chunk,
    // before any sample.
    cut.resize(30);
    std::ofstream(folder / "cut.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    // A folder with a sound's name exists, yet cannot be read as a file.
    std::filesystem::create_directory(folder / "folder.ogg");
    const Resources resources(folder.path());

    struct Case {
        std::string name;
        // Loading is put off into a function so that it happens after the log is cleared; clips
        // loaded while the table is built would lose their messages.
        std::function<AudioClipPtr()> load;
    };
    const std::vector<Case> cases = {
        {"missing.ogg", [&] { return AudioClip::FromFile(folder / "missing.ogg"); }},
        {"text.ogg", [&] { return AudioClip::FromFile(folder / "text.ogg"); }},
        {"empty.wav", [&] { return AudioClip::FromFile(folder / "empty.wav"); }},
        {"cut.wav", [&] { return AudioClip::FromFile(folder / "cut.wav"); }},
        {"folder.ogg", [&] { return AudioClip::FromFile(folder / "folder.ogg"); }},
        {"sounds/none", [&] { return AudioClip::FromResource(resources, "sounds/none"); }},
    };
    for (const Case& c : cases) {
        w.log().Clear();
        source.clip = c.load();
        EXPECT_FALSE(source.clip) << c.name;
        // Playing a null clip must do nothing and log nothing, so the one line expected below
        // comes from the load and names the clip.
        source.Play();
        source.PlayOneShot(source.clip);
        EXPECT_FALSE(source.isPlaying()) << c.name;
        EXPECT_EQ(w.log().Count(c.name), 1) << c.name;
        EXPECT_EQ(w.log().lines().size(), 1u) << c.name;
    }
}

// In a process of its own, where the device has not been opened yet.
TEST(NoAudioDevice, ClipsLoadSilentAndTheMissingDeviceIsLoggedOnce) {
    // This style starts the test program afresh for the child, so it does not inherit a device
    // opened by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child sets the driver with overwrite on, since the environment may already name a
    // working one. It answers through its exit code: 0 only if both clips exist but are silent,
    // nothing plays, the device stays closed, and two loads and two plays leave one warning or
    // error between them.
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            HeadlessWorld w;
            AudioSource& source = w.Spawn<AudioSource>("sounds");
            const std::vector<uint8_t> wav = ToneWav(0.1);
            AudioClipPtr first = AudioClip::FromBytes(wav, "first");
            AudioClipPtr second = AudioClip::FromBytes(wav, "second");
            source.PlayOneShot(first);
            source.clip = second;
            source.Play();
            const bool silent = first && first->silent() && second && second->silent() &&
                                !source.isPlaying() && !AudioDevice::Shared().isOpen();
            const bool loggedOnce =
                w.log().Count("no audio device") == 1 && w.log().Warnings() + w.log().Errors() == 1;
            std::exit(silent && loggedOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sparvo
