#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/codec/Bitmap.h"
#include "platform/media/RecordingResult.h"
#include "platform/media/RecordingSettings.h"

namespace sparvo {

class Mp4Writer;

// Records frames into an MP4 file on a thread of its own. Frames are handed over through a queue
// of bounded length and never waited for: one handed over while the queue is full is dropped and
// counted. The file is written under a temporary name in the same folder and renamed when it is
// complete, so a full disk or a failing encoder leaves nothing under the file's name.
class Mp4Recorder {
public:
    explicit Mp4Recorder(std::filesystem::path file, RecordingSettings settings = {});
    // A recording not yet finishing is abandoned, and its temporary file goes; one finishing is
    // completed first. Either way this waits for the encoder's thread to end.
    ~Mp4Recorder();
    Mp4Recorder(const Mp4Recorder&) = delete;
    Mp4Recorder& operator=(const Mp4Recorder&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const RecordingSettings& settings() const { return settings_; }

    // Whether a frame shown `seconds` after the start fills a frame of the video not yet filled.
    bool IsDue(double seconds) const;
    // A frame of any size (scaled to the settings' size) shown `seconds` after the start. False
    // when it is not taken: not due, the queue is full (counted as dropped), the recording is
    // finishing, or it has failed.
    bool AddFrame(Bitmap frame, double seconds);
    // No more frames: the rest is encoded and the file completed in the background.
    void Finish();
    // How the recording ended, once it has and only once.
    std::optional<RecordingResult> TakeResult();
    // For tools and tests, which may wait: true when the result came within the time.
    bool WaitForResult(double seconds);

    int framesDropped() const { return dropped_; }
    size_t framesQueued() const;

private:
    struct Frame {
        Bitmap pixels;
        int64_t index = 0;
    };
    // What the two threads share, under the mutex.
    struct Handover {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::deque<Frame> frames;
        bool finishing = false;
        bool abandoned = false;
        bool failed = false;
        std::optional<RecordingResult> result;
    };

    void Run();
    // Encodes queued frames until the end is asked for; false when writing failed.
    bool EncodeQueued(Mp4Writer& writer, std::string& error);
    void Publish(RecordingResult result);

    std::filesystem::path file_;
    RecordingSettings settings_;
    Handover handover_;
    int64_t lastIndex_ = -1;
    int dropped_ = 0;
    bool finishAsked_ = false;
    bool resultTaken_ = false;
    std::thread worker_;
};

}  // namespace sparvo
