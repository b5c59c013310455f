#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Bitmap.h"

namespace sparvo {

// Reads the video track of an MP4 frame by frame (libavformat, libavcodec) and converts frames to
// RGBA (libswscale). It keeps two frames: the current one, shown, and the next one, decoded ahead
// so that its time can be asked before it is taken.
class VideoDecoder {
public:
    // Larger pictures are refused rather than decoded.
    static constexpr int kLargestSide = 4096;

    // Null, with the reason, when the input is no MP4 with a video track that opens, or its first
    // frame does not decode.
    static std::unique_ptr<VideoDecoder> OpenFile(const std::filesystem::path& file,
                                                  std::string* error);
    static std::unique_ptr<VideoDecoder> OpenBytes(std::vector<uint8_t> bytes, std::string* error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // Seconds a frame lasts, from the track's frame rate.
    double frameDuration() const;

    // Decodes the next frame ahead, unless it is decoded already. False at the end of the track,
    // or when it cannot be decoded further (error says why; it stays empty at a clean end).
    bool ReadNext(std::string* error);
    // Seconds from the start of the track, of the frame decoded ahead.
    double nextTime() const;
    // The frame decoded ahead becomes the current one.
    void TakeNext();
    // The current frame in RGBA; false when there is none or it cannot be converted.
    bool CurrentPixels(Bitmap& into, std::string* error);
    // Back to the first frame, with nothing decoded ahead.
    bool Rewind(std::string* error);

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace sparvo
