/*
 * Runs AudioManager in a headless world and SoundTest's reading of numbered notation. The sound
 * tests set the switches in the preferences, bring up the manager, and look at its players and its
 * count of notes. The melody tests turn text into keys and keys into pitches, then follow the
 * pitches from one melody into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "board/painting/AudioManager.h"
#include "board/painting/SoundTest.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy driver needs no sound device. The final 0 leaves a driver already named in
        // the environment in place.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        PlayerPrefs::Use(&prefs);
    }
    // By the time this returns, the music has started or stayed silent, so a test that needs a
    // switch off from the beginning sets it first.
    AudioManager& Manager() {
        AudioManager& audio = w.Spawn<AudioManager>("AudioManager");
        audio.LoadClips(Resources(AppFolders::FindResources()));
        w.Step();  // its players come with its start
        return audio;
    }
    PreferenceStore prefs{":memory:"};
    HeadlessWorld w;
};

TEST_F(Sounds, TapsCloserThanATenthOfASecondPlayOneNote) {
    AudioManager& audio = Manager();
    ASSERT_EQ(audio.musicKeys.size(), 8u);
    w->Use<PaintingSound>().PlayMusicKey();
    w.StepFor(0.05);
    w->Use<PaintingSound>().PlayMusicKey();
    EXPECT_EQ(audio.notesPlayed(), 1);
    w.StepFor(0.2);
    // The direct call and the PaintingSound service reach the same manager and share one limit on
    // notes.
    audio.PlayMusicKey();
    EXPECT_EQ(audio.notesPlayed(), 2);
}

TEST_F(Sounds, TheSoundSwitchSilencesEffectsAndNotesButNotTheMusic) {
    // A stored 1 means switched off, and 0 means on.
    prefs.SetInt("SoundState", 1);
    AudioManager& audio = Manager();
    EXPECT_TRUE(audio.StartBGPlayer->isPlaying());
    audio.PlayEnterTemplateSound();
    audio.PlayCompleteTemplateSound();
    audio.PlayMusicKey();
    audio.PlayTurnTable();
    EXPECT_FALSE(audio.EffectPlayer->isPlaying());
    EXPECT_FALSE(audio.turnTable1->isPlaying());
    EXPECT_EQ(audio.notesPlayed(), 0);

    prefs.SetInt("SoundState", 0);
    audio.PlayCompleteTemplateSound();
    audio.PlayTurnTable();
    EXPECT_TRUE(audio.EffectPlayer->isPlaying());
    EXPECT_TRUE(audio.turnTable2->isPlaying());
    audio.StopTurnTable(2);
    audio.StopTurnTable(7);  // no such table: nothing
    EXPECT_FALSE(audio.turnTable2->isPlaying());
    // The number selects one table, so stopping the second leaves the third playing.
    EXPECT_TRUE(audio.turnTable3->isPlaying());
}

TEST_F(Sounds, TheMusicSwitchKeepsTheMusicOff) {
    prefs.SetInt("MusicState", 1);
    AudioManager& audio = Manager();
    EXPECT_FALSE(audio.StartBGPlayer->isPlaying());
    audio.PlayEnterTemplateSound();
    EXPECT_TRUE(audio.EffectPlayer->isPlaying());
}

// A key holds the digit, the octave and the sharp. Semitones are 12 per octave plus the
// major-scale step plus the sharp: "^5#" gives 24 + 8 + 1 = 33, and "3" gives 12 + 5 = 17. Digits
// 0 and 9 give 0 semitones, so a pitch of 0.5.
TEST(MelodyReader, PiecesOfNumberedNotationAndTheirPitches) {
    const struct {
        const char* piece;
        MusicKey key;
        int semitones;
    } cases[] = {
        {"^5#", {5, 2, 1}, 33}, {"<1", {1, 0, 0}, 1}, {"3", {3, 1, 0}, 17},
        {"0", {0, 1, 0}, 0},    {"9", {9, 1, 0}, 0},  {">>2s", {2, 3, 1}, 40},
    };
    SoundTest reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        const auto keys = SoundTest::GetMusicKeyList(c.piece);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0], c.key);
        EXPECT_FLOAT_EQ(reader.GetMusicKeyPitch(keys[0]),
                        std::pow(1.0594631f, static_cast<float>(c.semitones)) * 0.5f);
    }
    EXPECT_EQ(SoundTest::GetMusicKeyList(" 1  2\n\r3 ").size(), 3u);
}

TEST(MelodyReader, MelodiesFollowOneAnother) {
    HeadlessWorld w;
    SoundTest& reader = w.Spawn<SoundTest>("SoundTest");
    // Both melodies are the same, so the third pitch equals the first whichever melody comes next.
    reader.musicArr = {"1 2", "1 2"};
    reader.RandomMusiceKeyList();
    const float first = reader.GetNextMusicKeyPitch();
    const float second = reader.GetNextMusicKeyPitch();
    EXPECT_FLOAT_EQ(reader.GetNextMusicKeyPitch(), first);  // the next melody begins
    EXPECT_GT(second, first);
    reader.musicArr.clear();
    reader.RandomMusiceKeyList();
    EXPECT_FLOAT_EQ(reader.GetNextMusicKeyPitch(), 1);  // no melody: the clip as it is
}

}  // namespace
}  // namespace sparvo
