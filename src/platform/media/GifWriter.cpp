/*
 * Makes a GIF from a video by encoding the whole video up to six times, until the result fits the
 * byte limit. FromVideo opens one decoder and picks a size and rate; Encode rewinds that decoder,
 * chooses frames by time and passes them through GifState, which scales, encodes and writes them.
 * A GifState lives for one attempt, and its destruction closes the file before FromVideo measures
 * it. Failures come back as text in the error string, which must be empty when an attempt starts.
 */
#include "platform/media/GifWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "platform/codec/Bitmap.h"
#include "platform/media/FfmpegText.h"
#include "platform/media/VideoDecoder.h"

namespace sparvo {

namespace {

// One try at one size and rate, into `file`.
struct Attempt {
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
};

// Owns the FFmpeg objects of one attempt. The pointers start null and the free functions accept
// null, so an Open that stops halfway is cleaned up as well; stream belongs to format and goes
// with it.
struct GifState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;
    bool fileOpen = false;

    ~GifState() {
        sws_freeContext(converter);
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            if (fileOpen) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    bool Open(const std::filesystem::path& file, const Attempt& a, std::string& error) {
        // The format is named outright because the file name ends in .part, which does not tell
        // FFmpeg the format.
        avformat_alloc_output_context2(&format, nullptr, "gif", file.c_str());
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_GIF);
        if (!format || !encoder) {
            error = "no GIF encoder";
            return false;
        }
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(encoder);
        picture = av_frame_alloc();
        packet = av_packet_alloc();
        if (!stream || !codec || !picture || !packet) {
            error = "out of memory";
            return false;
        }
        codec->width = a.width;
        codec->height = a.height;
        codec->time_base = AVRational{1, a.framesPerSecond};
        codec->framerate = AVRational{a.framesPerSecond, 1};
        codec->pix_fmt = AV_PIX_FMT_RGB8;
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // From here a negative code skips the steps that build on the failed one and becomes text
        // once, at the end.
        int code = avcodec_open2(codec, encoder, nullptr);
        if (code >= 0) code = avcodec_parameters_from_context(stream->codecpar, codec);
        stream->time_base = codec->time_base;
        if (code >= 0) code = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE);
        fileOpen = code >= 0;
        if (code >= 0) code = avformat_write_header(format, nullptr);
        picture->format = AV_PIX_FMT_RGB8;
        picture->width = a.width;
        picture->height = a.height;
        if (code >= 0) code = av_frame_get_buffer(picture, 0);
        if (code < 0) {
            error = FfmpegErrorText(code);
            return false;
        }
        return true;
    }

    bool Convert(const Bitmap& frame) {
        converter = sws_getCachedContext(converter, frame.width, frame.height, AV_PIX_FMT_RGBA,
                                         codec->width, codec->height, AV_PIX_FMT_RGB8, SWS_BICUBIC,
                                         nullptr, nullptr, nullptr);
        if (!converter) return false;
        av_opt_set(converter, "sws_dither", "ed", 0);
        // The encoder may still hold the buffer of the last picture, which must not change under
        // it.
        if (av_frame_make_writable(picture) < 0) return false;
        const uint8_t* planes[1] = {frame.rgba.data()};
        const int strides[1] = {frame.width * 4};
        return sws_scale(converter, planes, strides, 0, frame.height, picture->data,
                         picture->linesize) > 0;
    }

    // Passes one frame to the encoder, or null to flush it, and writes the packets that come out.
    // EAGAIN (more input wanted) and EOF (flushed) are the normal ends; a failed send, receive or
    // write falls through to the error text.
    bool Send(AVFrame* frame, std::string& error) {
        int code = avcodec_send_frame(codec, frame);
        while (code >= 0) {
            code = avcodec_receive_packet(codec, packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
            if (code < 0) break;
            packet->stream_index = stream->index;
            packet->duration = 1;
            // Encoder times count frames, but avformat_write_header may have given the stream
            // another unit: in hundredths of a second, frame 3 at 15 fps becomes 20.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            code = av_interleaved_write_frame(format, packet);
        }
        error = FfmpegErrorText(code);
        return false;
    }
};

bool Encode(VideoDecoder& video, const std::filesystem::path& file, const Attempt& a, int& frames,
            std::string& error) {
    GifState gif;
    if (!gif.Open(file, a, error)) return false;
    if (!video.Rewind(&error)) return false;
    const double step = 1.0 / a.framesPerSecond;
    Bitmap pixels;
    frames = 0;
    // Each frame of the GIF shows the video's frame at its time.
    while (video.ReadNext(&error)) {
        // Frames earlier than the next GIF frame's time are passed over unconverted; the small
        // margin absorbs rounding. From 30 fps to 15, after the first frame, the one at 0.0333 s
        // is skipped and the one at 0.0667 s is used.
        if (video.nextTime() + 1e-6 < frames * step) {
            video.TakeNext();
            continue;
        }
        video.TakeNext();
        if (!video.CurrentPixels(pixels, &error) || !gif.Convert(pixels)) {
            if (error.empty()) error = "a frame cannot be converted";
            return false;
        }
        gif.picture->pts = frames++;
        if (!gif.Send(gif.picture, error)) return false;
    }
    // The loop ends both at the end of the video and on a failure; the text tells them apart.
    if (!error.empty()) return false;
    if (frames == 0) {
        error = "the video has no frames";
        return false;
    }
    if (!gif.Send(nullptr, error)) return false;
    const int code = av_write_trailer(gif.format);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return false;
    }
    return true;
}

// The nearest even number, at least 2: 202.5 gives 202, and 151 gives 152.
int Even(double value) {
    return std::max(2, static_cast<int>(std::lround(value / 2)) * 2);
}

}  // namespace

GifWriter::Outcome GifWriter::FromVideo(const std::filesystem::path& video,
                                        const std::filesystem::path& gif, Limits limits) {
    QuietFfmpegLog();
    Outcome outcome;
    auto decoder = VideoDecoder::OpenFile(video, &outcome.error);
    if (!decoder) return outcome;
    const std::filesystem::path partial = gif.string() + ".part";
    const double aspect = static_cast<double>(decoder->height()) / decoder->width();
    int width = std::min({limits.largestWidth, decoder->width(), 360});
    int framesPerSecond = 15;
    std::error_code ignored;
    // Smaller and slower until it fits; a few tries at most.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const Attempt a{Even(width), Even(width * aspect), framesPerSecond};
        outcome.error.clear();
        if (!Encode(*decoder, partial, a, outcome.frames, outcome.error)) {
            std::filesystem::remove(partial, ignored);
            return outcome;
        }
        // A size that cannot be read comes back as the largest value and so counts as too large.
        outcome.bytes = static_cast<size_t>(std::filesystem::file_size(partial, ignored));
        if (outcome.bytes <= limits.largestBytes) {
            std::error_code renamed;
            std::filesystem::rename(partial, gif, renamed);
            if (renamed) {
                std::filesystem::remove(partial, ignored);
                outcome.error = "the GIF cannot be put in place";
                return outcome;
            }
            outcome.written = true;
            outcome.width = a.width;
            outcome.height = a.height;
            return outcome;
        }
        // Starting from 360, the widths run 360, 270, 202, 151, 113, 84 before Even, and the rates
        // 15, 11, 8, 6, 6, 6.
        width = width * 3 / 4;
        framesPerSecond = std::max(6, framesPerSecond * 3 / 4);
    }
    std::filesystem::remove(partial, ignored);
    outcome.error = "the GIF stays larger than " + std::to_string(limits.largestBytes) + " bytes";
    return outcome;
}

}  // namespace sparvo
