#pragma once

#include <vector>

#include "board/painting/PaintingSound.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace sparvo {

class Resources;

// The game's sounds: the background music, the effects of entering and completing a picture,
// and a note at most every 0.1 s when a sequin is painted by a tap or a color is put aside.
// "MusicState" non-zero turns the music off, "SoundState" non-zero the effects and notes.
class AudioManager : public QoSingleMono<AudioManager>, public PaintingSound {
public:
    AudioClipPtr startBG, BG;
    std::vector<AudioClipPtr> musicKeys;
    AudioClipPtr turn, enterTemplate, completeTemplate, sheepSound, chikenSound;
    Ref<AudioSource> StartBGPlayer, EffectPlayer, turnTable1, turnTable2, turnTable3,
        musicKeyPlayer;
    float playKeyTime = -1;  // game time of the last note

    // The shipped sounds ("sounds/…") as the clips.
    void LoadClips(const Resources& shipped);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayStartBG();
    void PlayEnterTemplateSound();
    void PlayCompleteTemplateSound();
    void PlayMusicKey() override;
    void PlayTurnSound();
    void PlayTurnTable();
    void StopTurnTable(int i);
    void PlaySheepSound();
    void PlayChikenSound();
    void ResetMusicKey();

    void PlayEnterTemplate() override { PlayEnterTemplateSound(); }
    void PlayCompleteTemplate() override { PlayCompleteTemplateSound(); }

    // Notes played so far (tests).
    int notesPlayed() const { return notesPlayed_; }

private:
    static bool MusicOn();
    static bool EffectsOn();
    void PlayEffect(const AudioClipPtr& clip);

    int notesPlayed_ = 0;
};

}  // namespace sparvo
