/*
 * Decodes the video track of an MP4 held wholly in memory: libavformat pulls the bytes through the
 * callbacks Read and Seek, libavcodec turns packets into frames, and libswscale converts a frame
 * to RGBA on request. OpenFile loads the bytes for OpenBytes, which opens the container, then the
 * track, and decodes one frame ahead before it hands out a decoder. From then on ReadNext fills
 * the `next` slot by alternating Receive and Feed, TakeNext moves that frame to `current`, and
 * CurrentPixels converts it. All of them share one State.
 */
#include "platform/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/media/FfmpegText.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

// Starting size of the buffer between Read and libavformat: 1 << 15 is 32768 bytes.
constexpr int kInputBuffer = 1 << 15;
// 256u << 20 is 268435456 bytes. The limit matters because the whole file is held in memory while
// it plays.
constexpr uintmax_t kLargestFile = 256u << 20;
// Damaged packets the decoder skips before the track counts as undecodable.
constexpr int kMostBadPackets = 64;
// Stands in when the track states no usable frame rate.
constexpr double kUsualFrameDuration = 1.0 / 30;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Asked twice: for the size the track declares, and for each decoded frame, since a stream can
// change its picture size midway.
bool UsableSize(int width, int height) {
    return width > 0 && height > 0 && width <= VideoDecoder::kLargestSide &&
           height <= VideoDecoder::kLargestSide;
}

}  // namespace

// Owns the input bytes and the libav objects. The input context keeps a raw pointer to this object
// for its callbacks, so a State must stay at its address once OpenInput has run.
struct VideoDecoder::State {
    std::vector<uint8_t> bytes;
    // Offset of the next byte to read; Read and Seek keep it from 0 to bytes.size().
    int64_t position = 0;
    AVIOContext* input = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* current = nullptr;
    AVFrame* next = nullptr;
    SwsContext* converter = nullptr;
    int stream = -1;
    double timeBase = 0;
    // Timestamp at which the track begins, in units of timeBase. It is subtracted so that times
    // count from 0: with a time base of 1/15360 and a start of 1024, timestamp 1536 becomes 512 /
    // 15360, about 0.033 s.
    int64_t startPts = 0;
    double frameDuration = kUsualFrameDuration;
    bool hasCurrent = false;
    bool hasNext = false;
    // Set once the end of the input has been passed to the decoder. A decoder that then asks for
    // more input has nothing left to give.
    bool draining = false;
    // Time of the frame received last. It keeps its value when that frame is taken, and a frame
    // without a timestamp is placed after it.
    double nextTime = 0;
    std::string readError;  // why the input ended before its end, if it did

    // Also cleans up a State that was opened only in part, as these calls accept null. The
    // container is closed before the input it reads from.
    ~State() {
        sws_freeContext(converter);
        av_frame_free(&current);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        // The buffer is freed through the context, as libavformat may have replaced the one
        // allocated in OpenInput, and avio_context_free leaves it to the caller.
        if (input) av_freep(&input->buffer);
        avio_context_free(&input);
    }

    static int Read(void* opaque, uint8_t* buffer, int size) {
        State& s = *static_cast<State*>(opaque);
        const int64_t left = static_cast<int64_t>(s.bytes.size()) - s.position;
        // The end must be reported as AVERROR_EOF, not as a count of 0. With 100 bytes left, a
        // request for 32768 copies 100, and the next one ends here.
        if (left <= 0 || size <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<int64_t>(size, left));
        std::memcpy(buffer, s.bytes.data() + s.position, static_cast<size_t>(count));
        s.position += count;
        return count;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        State& s = *static_cast<State*>(opaque);
        const auto size = static_cast<int64_t>(s.bytes.size());
        // libavformat asks for the total length this way; the position must not move.
        if (whence & AVSEEK_SIZE) return size;
        int64_t base = 0;
        // AVSEEK_FORCE may be combined with the origin, so it is masked out before the origin is
        // compared.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                base = 0;
                break;
            case SEEK_CUR:
                base = s.position;
                break;
            case SEEK_END:
                base = size;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // Bounding the offset first keeps the sum below from overflowing, as both its parts then
        // lie within the size of the input.
        if (offset > size || offset < -size) return AVERROR(EINVAL);
        const int64_t target = base + offset;
        // The end itself is a valid target, and the next Read there reports the end. With 1000
        // bytes, SEEK_END and -100 lead to 900.
        if (target < 0 || target > size) return AVERROR(EINVAL);
        s.position = target;
        return target;
    }

    // Opens the container over `bytes`, which must be filled before. On failure, what was made so
    // far stays in the members for the destructor.
    bool OpenInput(std::string* error) {
        QuietFfmpegLog();
        // The buffer must come from av_malloc, since libavformat may free it and put another in
        // its place.
        auto* buffer = static_cast<uint8_t*>(av_malloc(kInputBuffer));
        input = buffer ? avio_alloc_context(buffer, kInputBuffer, 0, this, Read, nullptr, Seek)
                       : nullptr;
        if (!input) {
            // No context has taken the buffer over at this point, so the destructor would not find
            // it.
            av_free(buffer);
            SetError(error, "out of memory");
            return false;
        }
        format = avformat_alloc_context();
        if (!format) {
            SetError(error, "out of memory");
            return false;
        }
        format->pb = input;
        // Marks the input as the caller's, so that closing the container leaves it to the
        // destructor.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Read as MP4 only: no guessing of other formats, no other files or addresses opened.
        const AVInputFormat* mp4 = av_find_input_format("mp4");
        if (!mp4) {
            SetError(error, "no MP4 reader");
            return false;
        }
        // On failure this call frees the container and sets `format` to null, so it is not closed
        // a second time.
        const int opened = avformat_open_input(&format, nullptr, mp4, nullptr);
        if (opened < 0) {
            SetError(error, "it is no MP4 (" + FfmpegErrorText(opened) + ")");
            return false;
        }
        // Reads some packets ahead to learn the codec parameters. They stay queued in the
        // container, so later reads still return them.
        if (const int found = avformat_find_stream_info(format, nullptr); found < 0) {
            SetError(error, "its tracks cannot be read (" + FfmpegErrorText(found) + ")");
            return false;
        }
        return true;
    }

    // Needs the container from OpenInput. Chooses the video track with its decoder, then derives
    // the timing and allocates the frames that Receive works with.
    bool OpenVideoTrack(std::string* error) {
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) {
            SetError(error, "it holds no video it can decode");
            return false;
        }
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            // Lets the demuxer drop the packets of other tracks, such as sound.
            if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
        }
        const AVStream* track = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, track->codecpar) < 0) {
            SetError(error, "its video cannot be set up");
            return false;
        }
        // A single thread rules out frame threading, which would make the decoder hold back more
        // frames before the first one comes out.
        codec->thread_count = 1;
        if (const int opened = avcodec_open2(codec, decoder, nullptr); opened < 0) {
            SetError(error, "its video cannot be decoded (" + FfmpegErrorText(opened) + ")");
            return false;
        }
        if (!UsableSize(codec->width, codec->height)) {
            SetError(error, "its picture size " + std::to_string(codec->width) + " x " +
                                std::to_string(codec->height) + " is not played");
            return false;
        }
        timeBase = av_q2d(track->time_base);
        startPts = track->start_time == AV_NOPTS_VALUE ? 0 : track->start_time;
        AVRational rate = track->avg_frame_rate;
        // Without an average rate, the rate libavformat guessed for the track is used.
        if (rate.num <= 0 || rate.den <= 0) rate = track->r_frame_rate;
        // The duration is the inverse of the rate, held between 1/240 s and 10 s: 30000/1001 gives
        // about 0.0334 s, while a rate of 1000 is cut to 1/240 s.
        if (rate.num > 0 && rate.den > 0)
            frameDuration = std::clamp(1 / av_q2d(rate), 1.0 / 240, 10.0);
        packet = av_packet_alloc();
        current = av_frame_alloc();
        next = av_frame_alloc();
        if (!packet || !current || !next) {
            SetError(error, "out of memory");
            return false;
        }
        return true;
    }

    // Receives a frame into `next`: 0, AVERROR(EAGAIN) when the decoder needs input, or the end.
    int Receive(std::string* error) {
        const int received = avcodec_receive_frame(codec, next);
        if (received != 0) return received;
        if (!UsableSize(next->width, next->height)) {
            av_frame_unref(next);
            SetError(error, "a frame has the picture size " + std::to_string(next->width) + " x " +
                                std::to_string(next->height));
            return AVERROR_INVALIDDATA;
        }
        const int64_t pts = next->best_effort_timestamp;
        // A frame without a timestamp follows the previous one by one frame duration, and the
        // first of all starts at 0.
        const double time = pts == AV_NOPTS_VALUE
                                ? (hasCurrent || hasNext ? nextTime + frameDuration : 0)
                                : static_cast<double>(pts - startPts) * timeBase;
        // A frame stamped before the start of the track counts as due at 0.
        nextTime = std::max(0.0, time);
        hasNext = true;
        return 0;
    }

    // Hands the decoder the next packet of the track, or the end of the input.
    bool Feed(int& badPackets, std::string* error) {
        const int read = av_read_frame(format, packet);
        if (read < 0) {
            // A read error is kept rather than returned, so that the frames still inside the
            // decoder come out first. ReadNext reports it after the last of them.
            if (read != AVERROR_EOF) readError = "it breaks off (" + FfmpegErrorText(read) + ")";
            // A null packet tells the decoder that no more input comes, and it then releases the
            // frames it held back for reordering.
            avcodec_send_packet(codec, nullptr);
            draining = true;
            return true;
        }
        int sent = 0;
        if (packet->stream_index == stream) sent = avcodec_send_packet(codec, packet);
        // The packet is reused for each read, so its data is released whether or not it was sent.
        av_packet_unref(packet);
        // A damaged packet is skipped and decoding goes on with the next: 64 are tolerated, the
        // 65th ends it. The count belongs to one ReadNext call, so it starts again with each
        // frame.
        if (sent < 0 && sent != AVERROR(EAGAIN) && ++badPackets > kMostBadPackets) {
            SetError(error, "its video is damaged (" + FfmpegErrorText(sent) + ")");
            return false;
        }
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because destroying the pointer needs the complete State.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::OpenFile(const std::filesystem::path& file,
                                                     std::string* error) {
    std::error_code failed;
    const uintmax_t size = std::filesystem::file_size(file, failed);
    // When the size cannot be read, the load below is left to fail with its own reason.
    if (!failed && size > kLargestFile) {
        SetError(error, "it is too large to play (" + std::to_string(size) + " bytes)");
        return nullptr;
    }
    auto bytes = Files::ReadBytes(file, error);
    if (!bytes) return nullptr;
    return OpenBytes(std::move(*bytes), error);
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenBytes(std::vector<uint8_t> bytes,
                                                      std::string* error) {
    if (bytes.empty()) {
        SetError(error, "it is empty");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    if (!state->OpenInput(error) || !state->OpenVideoTrack(error)) return nullptr;
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(std::move(state)));
    std::string why;
    // The frame decoded here stays in `next`, so the caller's first ReadNext returns at once with
    // it.
    if (!decoder->ReadNext(&why)) {
        // An empty reason means the track ended without an error before it gave a frame.
        SetError(error, why.empty() ? "it holds no frame" : why);
        return nullptr;
    }
    return decoder;
}

int VideoDecoder::width() const {
    return state_->codec->width;
}
int VideoDecoder::height() const {
    return state_->codec->height;
}
double VideoDecoder::frameDuration() const {
    return state_->frameDuration;
}
double VideoDecoder::nextTime() const {
    return state_->nextTime;
}

// Asks the decoder for a frame first and feeds one packet only when it wants input, since one
// packet need not yield one frame. Calling it again before TakeNext changes nothing.
bool VideoDecoder::ReadNext(std::string* error) {
    State& s = *state_;
    if (s.hasNext) return true;
    int badPackets = 0;
    for (;;) {
        const int received = s.Receive(error);
        if (received == 0) return true;
        if (received == AVERROR_EOF || (received == AVERROR(EAGAIN) && s.draining)) {
            // At a clean end readError is empty, which is how a caller tells the end from a
            // failure.
            SetError(error, s.readError);
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            // A reason already set by Receive is kept.
            if (error && error->empty())
                *error = "a frame does not decode (" + FfmpegErrorText(received) + ")";
            return false;
        }
        if (!s.Feed(badPackets, error)) return false;
    }
}

// Does nothing when no frame is ready. Afterwards nextTime still gives the time of the frame just
// taken, until another is decoded.
void VideoDecoder::TakeNext() {
    State& s = *state_;
    if (!s.hasNext) return;
    // av_frame_move_ref overwrites its target without releasing it, so the old frame must be let
    // go first. The move hands over references and copies no pixels.
    av_frame_unref(s.current);
    av_frame_move_ref(s.current, s.next);
    s.hasNext = false;
    s.hasCurrent = true;
}

// Without a current frame it returns false and leaves `error` as it was.
bool VideoDecoder::CurrentPixels(Bitmap& into, std::string* error) {
    State& s = *state_;
    if (!s.hasCurrent) return false;
    const AVFrame& frame = *s.current;
    const auto format = static_cast<AVPixelFormat>(frame.format);
    // The converter is reused while size and pixel format stay the same, and replaced when a frame
    // differs.
    s.converter = sws_getCachedContext(s.converter, frame.width, frame.height, format, frame.width,
                                       frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
    if (!s.converter) {
        SetError(error, "its frames cannot be converted to RGBA");
        return false;
    }
    into.width = frame.width;
    into.height = frame.height;
    // Rows are packed without padding: a 480 x 854 frame has strides of 1920 bytes and takes
    // 1639680 bytes.
    into.rgba.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    uint8_t* planes[4] = {into.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {frame.width * 4, 0, 0, 0};
    sws_scale(s.converter, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return true;
}

// Leaves the current frame in place, so CurrentPixels still works before the first frame of the
// new pass is taken.
bool VideoDecoder::Rewind(std::string* error) {
    State& s = *state_;
    // Seeks to a key frame at or before the start, as decoding cannot begin between key frames.
    int sought = av_seek_frame(s.format, s.stream, s.startPts, AVSEEK_FLAG_BACKWARD);
    if (sought < 0)
        sought = avformat_seek_file(s.format, s.stream, INT64_MIN, s.startPts, s.startPts, 0);
    if (sought < 0) {
        SetError(error, "it cannot go back to its start (" + FfmpegErrorText(sought) + ")");
        return false;
    }
    // Drops the frames inside the decoder and ends its draining state; without this it would
    // accept no packets after the end was reached.
    avcodec_flush_buffers(s.codec);
    av_frame_unref(s.next);
    s.hasNext = false;
    s.draining = false;
    s.readError.clear();
    return true;
}

}  // namespace sparvo
