#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace sparvo {

class Resources;
class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// A sound decoded whole into memory (OGG or WAV), ready to be played by audio sources. Without an
// audio device a clip loads silent: it plays nothing.
class AudioClip {
public:
    // Null, with the reason logged, when the file is missing, unreadable or no sound.
    static AudioClipPtr FromFile(const std::filesystem::path& file);
    // A sound shipped with the program ("sounds/bell1"), as .ogg or .wav; null, logged, when there
    // is none or it is no sound.
    static AudioClipPtr FromResource(const Resources& resources, std::string_view name);
    static AudioClipPtr FromBytes(std::span<const uint8_t> bytes, std::string name);

    const std::string& name() const { return name_; }
    // Seconds; 0 for a silent clip.
    double length() const { return length_; }
    bool silent() const { return !chunk_; }
    // The decoded samples; null for a silent clip.
    Mix_Chunk* chunk() const { return chunk_.get(); }

private:
    AudioClip(std::string name, std::shared_ptr<Mix_Chunk> chunk, double length)
        : name_(std::move(name)), chunk_(std::move(chunk)), length_(length) {}

    std::string name_;
    std::shared_ptr<Mix_Chunk> chunk_;
    double length_ = 0;
};

}  // namespace sparvo
