#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sparvo {

// The process's sound output: SDL's audio device with SDL_mixer's channels mixed into it. It opens
// on first use (the SDL backend may open it at start-up); when there is no device it stays closed,
// says so once in the log, and every play is silent.
class AudioDevice {
public:
    // One play of a clip on a channel. A channel serves many plays in turn: the serial tells this
    // one from those after it.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
    };

    static AudioDevice& Shared();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when the device is open; the first call tries to open it.
    bool Open();
    bool isOpen() const { return open_; }

    // A whole clip (OGG, WAV) decoded into the device's sample format; null, with the reason, when
    // the bytes are no sound the mixer reads. Needs an open device.
    std::shared_ptr<Mix_Chunk> Decode(std::span<const uint8_t> bytes, std::string* error);
    // The length of a decoded clip in seconds.
    double Seconds(const Mix_Chunk& chunk) const;

    // Starts a play on a free channel; a voice on no channel when the device is closed or every
    // channel is taken.
    Voice Play(Mix_Chunk& chunk, bool loop, float volume);
    bool IsPlaying(const Voice& voice) const;
    void SetVolume(const Voice& voice, float volume);
    void Stop(const Voice& voice);

private:
    AudioDevice() = default;
    bool Owns(const Voice& voice) const;
    // A channel that plays nothing, made when all are busy; -1 when the most are in use.
    int FreeChannel();

    bool tried_ = false;
    bool open_ = false;
    bool startedAudio_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 2;
    std::vector<uint64_t> serials_;  // of the latest play on each channel
    uint64_t nextSerial_ = 1;
};

}  // namespace sparvo
