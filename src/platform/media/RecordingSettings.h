#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sparvo {

// How an MP4 recording is encoded: H.264 video only, no sound track.
struct RecordingSettings {
    int width = 480;
    int height = 854;
    int framesPerSecond = 30;
    int64_t bitsPerSecond = 5'909'760;
    double keyFrameSeconds = 3;
    // Frames waiting for the encoder; a frame handed over when this many wait is dropped.
    size_t queuedFramesAtMost = 8;
    // x264's speed preset.
    std::string preset = "veryfast";
    // Threads of the encoder (0: one and a half per core). Two encode a replay several times
    // faster than it plays and leave the other cores to the game's drawing.
    int encoderThreads = 2;
};

}  // namespace sparvo
