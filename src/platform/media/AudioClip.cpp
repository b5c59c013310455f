/*
 * Loads sounds from a path, a shipped resource or raw bytes; the first two only fetch the bytes
 * and hand them to FromBytes, which opens the shared device and decodes. Callers get null for a
 * bad sound, but a silent clip when there is no audio device.
 */
#include "platform/media/AudioClip.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/media/AudioDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/Resources.h"

namespace sparvo {

AudioClipPtr AudioClip::FromFile(const std::filesystem::path& file) {
    std::string error;
    auto bytes = Files::ReadBytes(file, &error);
    if (!bytes) {
        Log::Warning("the sound ", file.string(), " cannot be played: ", error);
        return nullptr;
    }
    return FromBytes(*bytes, file.string());
}

AudioClipPtr AudioClip::FromResource(const Resources& resources, std::string_view name) {
    static constexpr std::array<std::string_view, 3> kExtensions = {".ogg", ".wav", ""};
    for (std::string_view extension : kExtensions) {
        const std::string candidate = std::string(name) + std::string(extension);
        // The first name that exists decides: if its bytes do not decode, the result is null and
        // later extensions are not tried.
        if (auto bytes = resources.LoadBytes(candidate)) return FromBytes(*bytes, candidate);
    }
    Log::Warning("the sound ", name, " cannot be played: it is not shipped");
    return nullptr;
}

AudioClipPtr AudioClip::FromBytes(std::span<const uint8_t> bytes, std::string name) {
    AudioDevice& device = AudioDevice::Shared();
    if (!device.Open()) return AudioClipPtr(new AudioClip(std::move(name), nullptr, 0));
    std::string error;
    std::shared_ptr<Mix_Chunk> chunk = device.Decode(bytes, &error);
    if (!chunk) {
        Log::Warning("the sound ", name, " cannot be played: ", error);
        return nullptr;
    }
    // Read here because the chunk is moved into the clip below.
    const double length = device.Seconds(*chunk);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(chunk), length));
}

}  // namespace sparvo
