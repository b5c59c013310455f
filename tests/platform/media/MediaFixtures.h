#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/Bitmap.h"
#include "platform/codec/Color32.h"
#include "platform/media/RecordingSettings.h"

namespace sparvo::testing {

// A WAV file's bytes: a 16-bit mono tone.
std::vector<uint8_t> ToneWav(double seconds, int sampleRate = 22050);

Bitmap SolidFrame(int width, int height, Color32 color);

// Records runs of solid frames (a color, a number of frames) at the settings' rate, waiting for
// the encoder whenever its queue is full so that no frame is dropped.
bool RecordColors(const std::filesystem::path& file, const RecordingSettings& settings,
                  const std::vector<std::pair<Color32, int>>& runs, int frameWidth = 32,
                  int frameHeight = 56);

// What libavformat reads back from an MP4.
struct Mp4Facts {
    int streams = 0;
    std::string codec;
    int width = 0;
    int height = 0;
    int rateNum = 0;
    int rateDen = 0;
    double seconds = 0;
    std::vector<int> frames;     // the frame index of each packet, from its time
    std::vector<int> keyFrames;  // the frame indexes of key frames
    std::string encoderOptions;  // the text the encoder left in the stream
};
std::optional<Mp4Facts> ReadMp4(const std::filesystem::path& file);

// The names in a folder, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

}  // namespace sparvo::testing
