#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace sparvo {

// Turns a video file into a looping animated GIF (libavcodec's GIF encoder, colors dithered to
// its fixed palette by libswscale), at most `largestWidth` pixels wide and `largestBytes` long:
// a file that comes out larger is made again smaller and at a lower frame rate. The GIF is
// written under a temporary name and renamed when it is complete.
class GifWriter {
public:
    struct Limits {
        int largestWidth = 480;
        size_t largestBytes = 4 * 1024 * 1024;
    };
    struct Outcome {
        bool written = false;
        int width = 0;
        int height = 0;
        int frames = 0;
        size_t bytes = 0;
        std::string error;  // why it was not written
    };

    static Outcome FromVideo(const std::filesystem::path& video, const std::filesystem::path& gif,
                             Limits limits);
    static Outcome FromVideo(const std::filesystem::path& video, const std::filesystem::path& gif) {
        return FromVideo(video, gif, Limits{});
    }
};

}  // namespace sparvo
