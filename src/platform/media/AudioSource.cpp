/*
 * Tracks one main voice and a list of one-shot voices on the shared device. Ended shots stay
 * listed until the next PlayOneShot or Stop, and count as not playing meanwhile.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace sparvo {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    AudioDevice& device = AudioDevice::Shared();
    device.SetVolume(main_, volume_);
    // Each shot keeps its own share: a source at 0.5 with a shot scaled by 0.4 plays it at 0.2.
    for (const Shot& shot : shots_) device.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Play() {
    AudioDevice& device = AudioDevice::Shared();
    // Comes before the checks, so Play on a disabled source or without a usable clip still ends
    // the earlier play.
    device.Stop(main_);
    main_ = {};
    if (!clip || !clip->chunk() || !IsActiveAndEnabled()) return;
    main_ = device.Play(*clip->chunk(), loop, volume_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !oneShot->chunk() || !IsActiveAndEnabled()) return;
    // Keeps the list from growing with every shot ever played.
    ForgetEnded();
    const float scale = std::clamp(std::isfinite(volumeScale) ? volumeScale : 0.0f, 0.0f, 1.0f);
    const AudioDevice::Voice voice =
        AudioDevice::Shared().Play(*oneShot->chunk(), false, volume_ * scale);
    // With the device closed or no channel free the shot is lost, not queued.
    if (voice.channel < 0) return;
    shots_.push_back({voice, scale});
}

void AudioSource::Stop() {
    AudioDevice& device = AudioDevice::Shared();
    device.Stop(main_);
    main_ = {};
    for (const Shot& shot : shots_) device.Stop(shot.voice);
    shots_.clear();
}

int AudioSource::playingCount() const {
    const AudioDevice& device = AudioDevice::Shared();
    const int shots =
        static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [&device](const Shot& shot) {
            return device.IsPlaying(shot.voice);
        }));
    return shots + (device.IsPlaying(main_) ? 1 : 0);
}

void AudioSource::ForgetEnded() {
    const AudioDevice& device = AudioDevice::Shared();
    std::erase_if(shots_, [&device](const Shot& shot) { return !device.IsPlaying(shot.voice); });
}

}  // namespace sparvo
