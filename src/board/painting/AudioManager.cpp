/*
 * Plays the game's music, effects and notes through audio sources that Start adds to its own
 * object. LoadClips has to run before Start for the music to begin by itself, because PlayStartBG
 * gives up without a clip. The single effects go through PlayEffect, while the turn tables and
 * notes have players of their own. The sound preferences are read when a sound is about to start,
 * so a changed setting counts from the next sound and does not stop one already playing.
 */
#include "board/painting/AudioManager.h"

#include <string>

#include "board/painting/SoundTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"

namespace sparvo {

namespace {

constexpr int kNotes = 8;
constexpr float kNoteSpacing = 0.1f;

AudioSource& NewPlayer(GameObject& object) {
    return object.AddComponent<AudioSource>();
}

}  // namespace

void AudioManager::LoadClips(const Resources& shipped) {
    startBG = BG = AudioClip::FromResource(shipped, "sounds/music");
    // Emptied first, so loading again does not double the notes. A note that fails to load is
    // skipped, which leaves musicKeys without null clips but possibly shorter than kNotes.
    musicKeys.clear();
    for (int i = 1; i <= kNotes; ++i)
        if (auto note = AudioClip::FromResource(shipped, "sounds/note" + std::to_string(i)))
            musicKeys.push_back(std::move(note));
    turn = AudioClip::FromResource(shipped, "sounds/turn");
    enterTemplate = AudioClip::FromResource(shipped, "sounds/enter");
    completeTemplate = AudioClip::FromResource(shipped, "sounds/complete");
    sheepSound = AudioClip::FromResource(shipped, "sounds/sheep");
    chikenSound = AudioClip::FromResource(shipped, "sounds/chicken");
}

void AudioManager::Awake() {
    QoSingleMono<AudioManager>::Awake();
    world().Provide<PaintingSound>(*this);
}

void AudioManager::OnDestroy() {
    world().Withdraw<PaintingSound>(*this);
}

void AudioManager::Start() {
    GameObject& object = gameObject();
    StartBGPlayer = &NewPlayer(object);
    EffectPlayer = &NewPlayer(object);
    turnTable1 = &NewPlayer(object);
    turnTable2 = &NewPlayer(object);
    turnTable3 = &NewPlayer(object);
    musicKeyPlayer = &NewPlayer(object);
    EffectPlayer->SetVolume(0.3f);
    StartBGPlayer->SetVolume(0.1f);
    StartBGPlayer->loop = true;
    PlayStartBG();
}

bool AudioManager::MusicOn() {
    return PlayerPrefs::GetInt("MusicState") == 0;
}
bool AudioManager::EffectsOn() {
    return PlayerPrefs::GetInt("SoundState") == 0;
}

void AudioManager::PlayStartBG() {
    AudioSource* player = StartBGPlayer.Get();
    if (!startBG || !player || !MusicOn()) return;
    player->clip = startBG;
    player->Play();
}

void AudioManager::PlayEffect(const AudioClipPtr& clip) {
    AudioSource* player = EffectPlayer.Get();
    if (clip && player && EffectsOn()) player->PlayOneShot(clip);
}

void AudioManager::PlayEnterTemplateSound() {
    PlayEffect(enterTemplate);
}
void AudioManager::PlayCompleteTemplateSound() {
    PlayEffect(completeTemplate);
}
void AudioManager::PlayTurnSound() {
    PlayEffect(turn);
}
void AudioManager::PlaySheepSound() {
    PlayEffect(sheepSound);
}
void AudioManager::PlayChikenSound() {
    PlayEffect(chikenSound);
}

void AudioManager::PlayTurnTable() {
    if (!turn || !EffectsOn()) return;
    // The same clip starts on three separate players so that StopTurnTable can silence one while
    // the others play on.
    for (const Ref<AudioSource>& table : {turnTable1, turnTable2, turnTable3}) {
        if (AudioSource* player = table.Get()) {
            player->clip = turn;
            player->Play();
        }
    }
}

void AudioManager::StopTurnTable(int i) {
    const Ref<AudioSource>* tables[] = {&turnTable1, &turnTable2, &turnTable3};
    // Tables are numbered from 1: 2 stops turnTable2, while 0 or 4 does nothing.
    if (i < 1 || i > 3) return;
    if (AudioSource* player = tables[i - 1]->Get()) player->Stop();
}

void AudioManager::PlayMusicKey() {
    AudioSource* player = musicKeyPlayer.Get();
    if (musicKeys.empty() || !player || !EffectsOn()) return;
    const float now = static_cast<float>(world().time().time());
    // A negative playKeyTime means no note has played yet, so the first is not held back. After a
    // note at 5.00 s, a call at 5.05 s is dropped and one at 5.20 s plays.
    if (playKeyTime >= 0 && now - playKeyTime <= kNoteSpacing) return;
    // The pick is used as an index, so this relies on Range leaving out its upper end: eight notes
    // give 0 to 7.
    const int pick = Random::Range(0, static_cast<int>(musicKeys.size()));
    player->PlayOneShot(musicKeys[static_cast<size_t>(pick)]);
    // Only a note that was played moves the time; dropped calls do not lengthen the wait.
    playKeyTime = now;
    ++notesPlayed_;
}

void AudioManager::ResetMusicKey() {
    if (SoundTest* melodies = world().FindObjectOfType<SoundTest>())
        melodies->RandomMusiceKeyList();
}

}  // namespace sparvo
