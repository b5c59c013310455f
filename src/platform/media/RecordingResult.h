#pragma once

#include <filesystem>
#include <string>

namespace sparvo {

// How a recording ended. A written file is complete under its name; otherwise nothing was left
// under that name.
struct RecordingResult {
    bool written = false;
    std::filesystem::path path;
    std::string error;      // why it was not written
    int framesWritten = 0;  // frames in the file
    int framesDropped = 0;  // handed over while the encoder was behind
};

}  // namespace sparvo
