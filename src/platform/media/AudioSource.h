#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioDevice.h"

namespace sparvo {

// Plays clips on an object: its own clip (looping or not) and any number of overlapping one-shot
// plays. Disabling or destroying it stops everything it plays.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;

    AudioSource() = default;
    // A copy plays nothing yet.
    AudioSource(const AudioSource& other)
        : Behaviour(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

    float volume() const { return volume_; }
    // 0 to 1; what plays already follows.
    void SetVolume(float volume);

    // The clip from its start, in place of this source's earlier play of its clip.
    void Play();
    // Once, over whatever else plays; the volume is scaled by volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Ends every play of this source.
    void Stop();
    // Whether any play of this source is sounding.
    bool isPlaying() const { return playingCount() > 0; }
    int playingCount() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    void ForgetEnded();

    struct Shot {
        AudioDevice::Voice voice;
        float volumeScale = 1;
    };

    float volume_ = 1;
    AudioDevice::Voice main_;
    std::vector<Shot> shots_;
};

}  // namespace sparvo
