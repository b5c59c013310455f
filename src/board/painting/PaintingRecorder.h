#pragma once

#include <string>

namespace sparvo {

// What the painting screen asks of the replay recorder.
class PaintingRecorder {
public:
    virtual ~PaintingRecorder() = default;

    // The file of the last recording, empty when there is none.
    virtual std::string RecorderPath() const { return {}; }
};

}  // namespace sparvo
