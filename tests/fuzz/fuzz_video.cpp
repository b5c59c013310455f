// MP4 videos as the video player reads them: the container, the first frames of its video track
// converted to RGBA, a loop back to the start and the frames after it.
#include <vector>

#include "FuzzSupport.h"
#include "platform/codec/Bitmap.h"
#include "platform/media/VideoDecoder.h"

namespace {

constexpr int kFramesEachPass = 24;

void PlayFrames(sparvo::VideoDecoder& decoder, sparvo::Bitmap& pixels) {
    std::string error;
    for (int i = 0; i < kFramesEachPass && decoder.ReadNext(&error); ++i) {
        decoder.TakeNext();
        decoder.CurrentPixels(pixels, &error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    std::string error;
    auto decoder = sparvo::VideoDecoder::OpenBytes(std::vector<uint8_t>(data, data + size), &error);
    if (!decoder) return 0;
    sparvo::Bitmap pixels;
    PlayFrames(*decoder, pixels);
    if (decoder->Rewind(&error)) PlayFrames(*decoder, pixels);
    return 0;
}
