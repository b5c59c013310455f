/*
 * Makes the sounds, pictures and videos that the media tests feed in, and reads finished
 * recordings back. A WAV is put together byte by byte from small writers, while videos go through
 * a real Mp4Recorder as solid frames. Reading back uses libavformat directly, so a recording is
 * not judged by the recorder's own account of it. No state is kept between calls.
 */
#include "MediaFixtures.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "platform/media/Mp4Recorder.h"

namespace sparvo::testing {

namespace {

// Low byte first, as WAV requires: 0x1234 goes out as 34 12. Bits above the lower 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

// The low half goes first as well, so 22050, which is 0x5622, becomes 22 56 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// Copies exactly four bytes, so the text has to be a chunk tag of four characters.
void PutText(std::vector<uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + 4);
}

}  // namespace

std::vector<uint8_t> ToneWav(double seconds, int sampleRate) {
    // Rounds down to whole samples: 0.05 s at 22050 Hz is 1102.5, which gives 1102.
    const auto samples = static_cast<uint32_t>(seconds * sampleRate);
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    // The size counts what follows this field: 36 more header bytes and 2 per sample. One second
    // at 22050 Hz gives 36 + 44100 = 44136, in a file of 44144 bytes.
    Put32(out, 36 + samples * 2);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second, followed by the bytes per sample frame and the bits per sample.
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutText(out, "data");
    Put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2 * std::numbers::pi * 660 * i / sampleRate);
        // The peak of 8000 stays well inside the 16-bit range. Going through int16_t first keeps
        // the bit pattern of negative samples.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(wave * 8000)));
    }
    return out;
}

Bitmap SolidFrame(int width, int height, Color32 color) {
    Bitmap frame{width, height, {}};
    frame.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < frame.rgba.size(); i += 4) {
        frame.rgba[i] = color.r;
        frame.rgba[i + 1] = color.g;
        frame.rgba[i + 2] = color.b;
        frame.rgba[i + 3] = color.a;
    }
    return frame;
}

bool RecordColors(const std::filesystem::path& file, const RecordingSettings& settings,
                  const std::vector<std::pair<Color32, int>>& runs, int frameWidth,
                  int frameHeight) {
    Mp4Recorder recorder(file, settings);
    // Counts on across the runs, so the times keep rising when the color changes.
    int index = 0;
    for (const auto& [color, count] : runs) {
        for (int i = 0; i < count; ++i, ++index) {
            // A full queue would drop the frame, so this waits for room first.
            while (recorder.framesQueued() >= settings.queuedFramesAtMost)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            recorder.AddFrame(SolidFrame(frameWidth, frameHeight, color),
                              index / static_cast<double>(settings.framesPerSecond));
        }
    }
    recorder.Finish();
    if (!recorder.WaitForResult(30)) return false;
    auto result = recorder.TakeResult();
    // AddFrame's answer is not looked at above; a lost frame shows here, as fewer frames written
    // than were handed over.
    return result && result->written && result->framesWritten == index;
}

std::optional<Mp4Facts> ReadMp4(const std::filesystem::path& file) {
    AVFormatContext* format = nullptr;
    // When opening fails, libavformat has already freed the context. From here on every way out
    // has to close it.
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return std::nullopt;
    }
    Mp4Facts facts;
    facts.streams = static_cast<int>(format->nb_streams);
    const AVStream* video = format->streams[0];
    facts.codec = avcodec_get_name(video->codecpar->codec_id);
    facts.width = video->codecpar->width;
    facts.height = video->codecpar->height;
    facts.rateNum = video->avg_frame_rate.num;
    facts.rateDen = video->avg_frame_rate.den;
    facts.seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    const double rate = av_q2d(video->avg_frame_rate);
    // Taken off each packet's time so that the first frame is number 0 even if the stream starts
    // later.
    const int64_t start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == 0) {
            // Seconds times rate, rounded to absorb tiny errors. With a time base of 1/15360, a
            // packet at 46080 lies at 3 s, which is frame 90 at 30 fps.
            const int index = static_cast<int>(std::lround(
                static_cast<double>(packet->pts - start) * av_q2d(video->time_base) * rate));
            facts.frames.push_back(index);
            if (packet->flags & AV_PKT_FLAG_KEY) facts.keyFrames.push_back(index);
            const std::string bytes(reinterpret_cast<const char*>(packet->data),
                                    static_cast<size_t>(packet->size));
            // x264 leaves its options in the stream as text ended by a zero byte; the copy stops
            // there.
            if (const size_t at = bytes.find("x264 - core"); at != std::string::npos)
                facts.encoderOptions = bytes.substr(at, bytes.find('\0', at) - at);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    // Packets come in decoding order, which can differ from display order, so the first and last
    // entries mean something only once sorted.
    std::sort(facts.frames.begin(), facts.frames.end());
    std::sort(facts.keyFrames.begin(), facts.keyFrames.end());
    return facts;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // With an error code, a missing folder yields an empty list instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sparvo::testing
