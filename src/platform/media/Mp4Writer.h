#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/codec/Bitmap.h"
#include "platform/media/RecordingSettings.h"

namespace sparvo {

// Encodes RGBA frames of any size as H.264 at the settings' size (libswscale scales and converts,
// libx264 encodes) and writes them into an MP4 file (libavformat). Used by one thread at a time.
class Mp4Writer {
public:
    // Null, with the reason, when the encoder or the file cannot be opened.
    static std::unique_ptr<Mp4Writer> Open(const std::filesystem::path& file,
                                           const RecordingSettings& settings, std::string* error);
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // A frame shown from `frameIndex` (in frames at the settings' rate); indexes rise.
    bool Write(const Bitmap& frame, int64_t frameIndex, std::string* error);
    // Drains the encoder and completes the file; false when any byte could not be written.
    bool Finish(std::string* error);
    int framesWritten() const;

private:
    struct State;
    explicit Mp4Writer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace sparvo
