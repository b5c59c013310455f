/*
 * Runs a recording on two threads that meet in handover_. The owner's thread decides which frames
 * are due, queues them and asks for the end; the worker, in Run, encodes the queue into a
 * temporary file, gives it the final name and publishes a result. The mutex guards handover_
 * alone: lastIndex_, dropped_, finishAsked_ and resultTaken_ are used without it, so IsDue,
 * AddFrame, Finish and TakeResult belong on one thread.
 */
#include "platform/media/Mp4Recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/media/Mp4Writer.h"

namespace sparvo {

namespace {

// The mark of a file being written, as the atomic writes of storage name theirs, so that folder
// listings leave it out.
constexpr const char* kTemporaryMark = ".tmp-";

// A new empty file beside `file`; empty, with the reason, when the folder takes none.
std::filesystem::path MakeTemporary(const std::filesystem::path& file, std::string& error) {
    // mkstemp fills in the X's and creates the file for its owner alone, until fchmod lets others
    // read it. The name is what counts: the writer opens the file again by path.
    std::string name = file.string() + kTemporaryMark + "XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error =
            "cannot create a file in " + file.parent_path().string() + ": " + std::strerror(errno);
        return {};
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    return name;
}

bool SyncToDisk(const std::filesystem::path& path, int flags) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(path.empty() ? "." : path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

Mp4Recorder::Mp4Recorder(std::filesystem::path file, RecordingSettings settings)
    : file_(std::move(file)), settings_(std::move(settings)) {
    // Started in the body, once the members that Run uses exist.
    worker_ = std::thread([this] { Run(); });
}

Mp4Recorder::~Mp4Recorder() {
    {
        std::lock_guard lock(handover_.mutex);
        handover_.abandoned = !handover_.result.has_value();
    }
    handover_.changed.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool Mp4Recorder::IsDue(double seconds) const {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    // A time belongs to the nearest video frame. At 30 fps with frame 0 passed, 0.016 s gives
    // 0.48, index 0, not due; 0.017 s gives 0.51, index 1, due.
    return std::llround(seconds * settings_.framesPerSecond) > lastIndex_;
}

bool Mp4Recorder::AddFrame(Bitmap frame, double seconds) {
    if (finishAsked_ || !IsDue(seconds)) return false;
    const int64_t index = std::llround(seconds * settings_.framesPerSecond);
    lastIndex_ = index;  // taken or dropped, the frame's time has passed
    {
        std::lock_guard lock(handover_.mutex);
        if (handover_.failed) return false;
        if (handover_.frames.size() >= settings_.queuedFramesAtMost) {
            // Later frames keep their own indexes, so a drop holds the previous picture longer and
            // does not shorten the video.
            ++dropped_;
            return false;
        }
        handover_.frames.push_back({std::move(frame), index});
    }
    handover_.changed.notify_all();
    return true;
}

void Mp4Recorder::Finish() {
    if (finishAsked_) return;
    finishAsked_ = true;
    {
        std::lock_guard lock(handover_.mutex);
        handover_.finishing = true;
    }
    handover_.changed.notify_all();
}

std::optional<RecordingResult> Mp4Recorder::TakeResult() {
    if (resultTaken_) return std::nullopt;
    std::lock_guard lock(handover_.mutex);
    if (!handover_.result) return std::nullopt;
    resultTaken_ = true;
    RecordingResult result = *handover_.result;
    // Added here because the count belongs to the calling thread; the worker does not touch it.
    result.framesDropped = dropped_;
    return result;
}

bool Mp4Recorder::WaitForResult(double seconds) {
    std::unique_lock lock(handover_.mutex);
    return handover_.changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return handover_.result.has_value(); });
}

size_t Mp4Recorder::framesQueued() const {
    std::lock_guard lock(handover_.mutex);
    return handover_.frames.size();
}

// A failed step leaves written false, which skips the later ones down to the clean-up; each path
// ends in Publish.
void Mp4Recorder::Run() {
    RecordingResult result;
    result.path = file_;
    const std::filesystem::path temporary = MakeTemporary(file_, result.error);
    std::unique_ptr<Mp4Writer> writer;
    if (!temporary.empty()) writer = Mp4Writer::Open(temporary, settings_, &result.error);
    bool written = writer && EncodeQueued(*writer, result.error);
    bool abandoned = false;
    {
        std::lock_guard lock(handover_.mutex);
        abandoned = handover_.abandoned;
    }
    if (written && !abandoned && writer->framesWritten() == 0) {
        result.error = "no frame was recorded";
        written = false;
    }
    if (written && !abandoned) {
        written = writer->Finish(&result.error);
        result.framesWritten = writer->framesWritten();
        writer.reset();
        // The contents must reach the disk before the rename, or a power cut could leave an
        // incomplete file under the final name.
        if (written && !SyncToDisk(temporary, O_RDONLY)) {
            result.error = "cannot write " + file_.string() + ": " + std::strerror(errno);
            written = false;
        }
        if (written && ::rename(temporary.c_str(), file_.c_str()) != 0) {
            result.error = "cannot name " + file_.string() + ": " + std::strerror(errno);
            written = false;
        }
        // Makes the rename itself durable; a failure is ignored, as the file is already in place.
        if (written) SyncToDisk(file_.parent_path(), O_RDONLY | O_DIRECTORY);
    }
    writer.reset();
    result.written = written && !abandoned;
    if (!result.written && !temporary.empty()) ::unlink(temporary.c_str());
    if (abandoned) result.error = "the recording was abandoned";
    if (!result.written) result.framesWritten = 0;
    Publish(std::move(result));
}

bool Mp4Recorder::EncodeQueued(Mp4Writer& writer, std::string& error) {
    for (;;) {
        Frame frame;
        {
            std::unique_lock lock(handover_.mutex);
            handover_.changed.wait(lock, [this] {
                return !handover_.frames.empty() || handover_.finishing || handover_.abandoned;
            });
            // Once finishing is set, the loop still encodes what is queued and ends at the empty
            // queue.
            if (handover_.abandoned || handover_.frames.empty()) return true;
            frame = std::move(handover_.frames.front());
            handover_.frames.pop_front();
        }
        // Runs without the lock, so AddFrame does not wait for the encoder.
        if (!writer.Write(frame.pixels, frame.index, &error)) {
            std::lock_guard lock(handover_.mutex);
            handover_.failed = true;
            handover_.frames.clear();
            return false;
        }
    }
}

void Mp4Recorder::Publish(RecordingResult result) {
    {
        std::unique_lock lock(handover_.mutex);
        // A failed recording still waits for its end to be asked for: its result ends it.
        handover_.failed = !result.written;
        handover_.changed.wait(lock, [this] { return handover_.finishing || handover_.abandoned; });
        // Drops frames queued before failed was set, as when the temporary file could not be made.
        handover_.frames.clear();
        handover_.result = std::move(result);
    }
    handover_.changed.notify_all();
}

}  // namespace sparvo
