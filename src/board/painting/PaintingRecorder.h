#pragma once

#include <string>

namespace sparvo {

// What the painting screen asks of the replay recorder.
class PaintingRecorder {
public:
    virtual ~PaintingRecorder() = default;

    // The file of the last recording, empty when there is none.
    virtual std::string RecorderPath() const { return {}; }
    // Starts filming the board; false when nothing records.
    virtual bool StartRecordVideo() { return false; }
    // Returns at once; the file is written in the background.
    virtual void StopRecordVideo() {}
    // True once the last started recording has been written.
    virtual bool RecordComplate() const { return false; }
    // The device's memory in megabytes, which decides whether a completion is filmed.
    virtual int DeviceMemoryMB() const { return 0; }
};

}  // namespace sparvo
