/*
 * Opens the mixer once for the process, decodes clips into its format and plays them on a pool of
 * channels that grows on demand. Play stamps its channel with a fresh serial and returns both as a
 * voice; the other calls that take a voice check that stamp through Owns before touching the
 * channel. A voice kept after its channel went to another play therefore has no effect.
 */
#include "platform/media/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace sparvo {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
constexpr int kSamplesPerBuffer = 1024;

int MixerVolume(float volume) {
    // NaN would pass through the clamp, so volumes that are not finite become 0; 0.5 becomes 64 of
    // the mixer's 128.
    const float clamped = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice& AudioDevice::Shared() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Audio that already ran before Open is left to whoever started it.
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
    if (tried_) return open_;
    // Set before trying, so a failure is final and is logged only once.
    tried_ = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("no audio device, sounds are silent: ", SDL_GetError());
            return false;
        }
        startedAudio_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kSamplesPerBuffer) != 0) {
        Log::Warning("no audio device, sounds are silent: ", Mix_GetError());
        return false;
    }
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, and Seconds needs the
    // real ones.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    serials_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    open_ = true;
    Log::Info("audio: ", SDL_GetCurrentAudioDriver(), ", ", frequency_, " Hz, ", channels_,
              " channels");
    return true;
}

std::shared_ptr<Mix_Chunk> AudioDevice::Decode(std::span<const uint8_t> bytes, std::string* error) {
    if (!Open()) return nullptr;
    if (bytes.empty()) {
        if (error) *error = "it is empty";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    return std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) { Mix_FreeChunk(c); });
}

double AudioDevice::Seconds(const Mix_Chunk& chunk) const {
    // At 44100 Hz, 2 channels and 2 bytes a sample this is 176400, so a chunk of 352800 bytes
    // lasts 2 seconds.
    const double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
    return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0;
}

int AudioDevice::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    // Grows by 16 at a time (16, 32, 48, 64), and only while every channel is busy.
    while (channel < 0 && serials_.size() < static_cast<size_t>(kMostChannels)) {
        const int more = static_cast<int>(serials_.size()) + kFirstChannels;
        serials_.resize(static_cast<size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

AudioDevice::Voice AudioDevice::Play(Mix_Chunk& chunk, bool loop, float volume) {
    if (!open_) return {};
    const int channel = FreeChannel();
    if (channel < 0) return {};
    // The volume comes first, so that the play's first samples are mixed with it.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) return {};
    const Voice voice{channel, nextSerial_++};
    // Written only once the play has started; from here on, voices of the channel's earlier plays
    // no longer match.
    serials_[static_cast<size_t>(channel)] = voice.serial;
    return voice;
}

bool AudioDevice::Owns(const Voice& voice) const {
    return open_ && voice.channel >= 0 && static_cast<size_t>(voice.channel) < serials_.size() &&
           serials_[static_cast<size_t>(voice.channel)] == voice.serial;
}

bool AudioDevice::IsPlaying(const Voice& voice) const {
    // The serial outlives the play until the channel is reused, so the mixer has to be asked too.
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void AudioDevice::SetVolume(const Voice& voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioDevice::Stop(const Voice& voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

}  // namespace sparvo
