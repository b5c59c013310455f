/*
 * Turns RGBA frames into H.264 video in an MP4 file with the FFmpeg libraries. Open checks the
 * settings, then sets up the container, the encoder and the file in that order, since the header
 * needs the opened encoder's parameters. Each Write scales a frame into one reused picture, sends
 * it to the encoder and writes the packets that are ready. Finish flushes the encoder, writes the
 * trailer and closes the file; no frame can follow it. Nothing here locks, so a writer must be
 * used by one thread at a time.
 */
#include "platform/media/Mp4Writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/media/FfmpegText.h"

namespace sparvo {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Sides must be even because YUV 4:2:0 keeps color at half the width and height: 1280 x 720 pixels
// carry 640 x 360 color samples.
bool Usable(const RecordingSettings& s, std::string* error) {
    if (s.width > 0 && s.height > 0 && s.width % 2 == 0 && s.height % 2 == 0 &&
        s.framesPerSecond > 0 && s.bitsPerSecond > 0 && s.keyFrameSeconds > 0)
        return true;
    SetError(error, "the recording settings are unusable: " + std::to_string(s.width) + " x " +
                        std::to_string(s.height) + " (even sizes only), " +
                        std::to_string(s.framesPerSecond) + " fps");
    return false;
}

}  // namespace

// Owns the FFmpeg objects, each null until made, so the destructor can follow a set-up that
// stopped at any point. stream belongs to format and is freed with it.
struct Mp4Writer::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;
    bool fileOpen = false;
    int written = 0;

    ~State() {
        sws_freeContext(converter);
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            if (fileOpen) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    bool SetUpEncoder(const RecordingSettings& settings, std::string* error) {
        // Preferred because the preset and scene-cut options below are its own; another H.264
        // encoder runs without them.
        const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
        if (!encoder) encoder = avcodec_find_encoder(AV_CODEC_ID_H264);
        stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
        codec = stream ? avcodec_alloc_context3(encoder) : nullptr;
        if (!codec) {
            SetError(error, "no H.264 encoder");
            return false;
        }
        codec->width = settings.width;
        codec->height = settings.height;
        // One tick is one frame, so a frame's index serves as its timestamp.
        codec->time_base = AVRational{1, settings.framesPerSecond};
        codec->framerate = AVRational{settings.framesPerSecond, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->bit_rate = settings.bitsPerSecond;
        codec->thread_count = std::max(0, settings.encoderThreads);
        // Counted in frames: 2 s at 30 fps gives 60, and less than one frame is raised to 1.
        codec->gop_size = static_cast<int>(
            std::lround(std::max(1.0, settings.keyFrameSeconds * settings.framesPerSecond)));
        // MP4 keeps the stream's parameter sets in its header, and the encoder must know this
        // before it opens.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (std::string_view(encoder->name) == "libx264") {
            av_opt_set(codec->priv_data, "preset", settings.preset.c_str(), 0);
            // Key frames only at the interval, not at every change of scene as well.
            av_opt_set(codec->priv_data, "x264-params", "scenecut=0", 0);
        }
        if (const int opened = avcodec_open2(codec, encoder, nullptr); opened < 0) {
            SetError(error, "the H.264 encoder does not open (" + FfmpegErrorText(opened) + ")");
            return false;
        }
        // The encoder's header data exists once it is open, and the file's header needs it, so
        // this copy sits between the two.
        avcodec_parameters_from_context(stream->codecpar, codec);
        stream->time_base = codec->time_base;
        stream->avg_frame_rate = codec->framerate;
        picture = av_frame_alloc();
        packet = av_packet_alloc();
        if (!picture || !packet) {
            SetError(error, "out of memory");
            return false;
        }
        picture->format = codec->pix_fmt;
        picture->width = codec->width;
        picture->height = codec->height;
        if (av_frame_get_buffer(picture, 0) < 0) {
            SetError(error, "out of memory");
            return false;
        }
        return true;
    }

    bool OpenFile(const std::filesystem::path& file, std::string* error) {
        if (const int opened = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE); opened < 0) {
            SetError(error, "cannot write " + file.string() + " (" + FfmpegErrorText(opened) + ")");
            return false;
        }
        // Set before the header is tried, so that the destructor closes the file if the header
        // fails.
        fileOpen = true;
        if (const int header = avformat_write_header(format, nullptr); header < 0) {
            SetError(error, "cannot write " + file.string() + " (" + FfmpegErrorText(header) + ")");
            return false;
        }
        return true;
    }

    // Writes every packet the encoder has ready.
    bool Drain(std::string* error) {
        for (;;) {
            // One frame sent may yield no packet or several, as the encoder can hold frames back.
            // EAGAIN means it wants more input, EOF that the flush is complete.
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
            if (received < 0) {
                SetError(error, "the encoder failed (" + FfmpegErrorText(received) + ")");
                return false;
            }
            packet->stream_index = stream->index;
            // The duration is in frames; set before rescaling, or the file reports a wrong length.
            packet->duration = 1;
            // Writing the header may change the stream's time base: at 30 fps with a base of
            // 1/15360, frame 3 becomes 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            if (const int put = av_interleaved_write_frame(format, packet); put < 0) {
                SetError(error, "cannot write the video (" + FfmpegErrorText(put) + ")");
                return false;
            }
        }
    }
};

Mp4Writer::Mp4Writer(std::unique_ptr<State> state) : state_(std::move(state)) {}
Mp4Writer::~Mp4Writer() = default;

std::unique_ptr<Mp4Writer> Mp4Writer::Open(const std::filesystem::path& file,
                                           const RecordingSettings& settings, std::string* error) {
    QuietFfmpegLog();
    if (!Usable(settings, error)) return nullptr;
    auto state = std::make_unique<State>();
    if (avformat_alloc_output_context2(&state->format, nullptr, "mp4", file.c_str()) < 0 ||
        !state->format) {
        SetError(error, "no MP4 writer");
        return nullptr;
    }
    // Returning early destroys state and closes what was opened; a file already created stays for
    // the caller to remove.
    if (!state->SetUpEncoder(settings, error) || !state->OpenFile(file, error)) return nullptr;
    return std::unique_ptr<Mp4Writer>(new Mp4Writer(std::move(state)));
}

bool Mp4Writer::Write(const Bitmap& frame, int64_t frameIndex, std::string* error) {
    State& s = *state_;
    // Negative sides count as zero, and multiplying in size_t avoids int overflow. A 1920 x 1080
    // frame needs 8294400 bytes; with fewer, sws_scale would read past the end.
    const size_t expected = static_cast<size_t>(std::max(frame.width, 0)) *
                            static_cast<size_t>(std::max(frame.height, 0)) * 4;
    if (frame.empty() || frame.rgba.size() < expected) {
        SetError(error, "a frame has no pixels");
        return false;
    }
    // The encoder may still refer to the last picture's buffer, so it must not be overwritten in
    // place.
    if (av_frame_make_writable(s.picture) < 0) {
        SetError(error, "out of memory");
        return false;
    }
    s.converter = sws_getCachedContext(s.converter, frame.width, frame.height, AV_PIX_FMT_RGBA,
                                       s.codec->width, s.codec->height, AV_PIX_FMT_YUV420P,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.converter) {
        SetError(error, "a frame of " + std::to_string(frame.width) + " x " +
                            std::to_string(frame.height) + " cannot be converted");
        return false;
    }
    const uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {frame.width * 4, 0, 0, 0};
    sws_scale(s.converter, planes, strides, 0, frame.height, s.picture->data, s.picture->linesize);
    // Indexes must rise from call to call, which IsDue in Mp4Recorder ensures, but may leave gaps.
    s.picture->pts = frameIndex;
    if (const int sent = avcodec_send_frame(s.codec, s.picture); sent < 0) {
        SetError(error, "the encoder failed (" + FfmpegErrorText(sent) + ")");
        return false;
    }
    if (!s.Drain(error)) return false;
    ++s.written;
    return true;
}

bool Mp4Writer::Finish(std::string* error) {
    State& s = *state_;
    // A call after the file was closed ends here, with false and no error text.
    if (!s.fileOpen) return false;
    avcodec_send_frame(s.codec, nullptr);
    if (!s.Drain(error)) return false;
    // Completes the index by which players find the frames, so it follows the last packet and
    // precedes the close.
    if (const int trailer = av_write_trailer(s.format); trailer < 0) {
        SetError(error, "cannot complete the file (" + FfmpegErrorText(trailer) + ")");
        return false;
    }
    // An earlier failed write, as on a full disk, may show only in this field, which must be read
    // before avio_closep frees pb.
    const int failed = s.format->pb->error;
    s.fileOpen = false;
    const int closed = avio_closep(&s.format->pb);
    if (failed < 0 || closed < 0) {
        SetError(error, "cannot complete the file (" +
                            FfmpegErrorText(failed < 0 ? failed : closed) + ")");
        return false;
    }
    return true;
}

int Mp4Writer::framesWritten() const {
    return state_->written;
}

}  // namespace sparvo
