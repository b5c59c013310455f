/*
 * Plays a video into a texture by advancing a clock with the world's frame time and taking each
 * decoded frame whose time has come. Play opens the video through Prepare; Update moves the clock,
 * CatchUp takes the due frames, LoopBack begins another pass and Show uploads the last frame
 * taken. Fail drops the decoder in the midst of these calls, so `decoder_` must be checked again
 * after CatchUp.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {

Bitmap ClearPixels() {
    return Bitmap{2, 2, std::vector<uint8_t>(2 * 2 * 4, 0)};
}

TexturePtr ClearTexture() {
    return Texture::FromImage(ClearPixels(), "video");
}

}  // namespace

VideoPlayer::VideoPlayer() : texture_(ClearTexture()) {}

// The copy gets a texture of its own and no decoder, so the two players never draw over each
// other.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other),
      url(other.url),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      texture_(ClearTexture()) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Start() {
    if (playOnAwake && !playing_) Play();
}

void VideoPlayer::Play() {
    if (!Prepare()) return;
    playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    if (!decoder_) return;
    std::string error;
    if (!decoder_->Rewind(&error)) return Fail(error);
    clock_ = 0;
    if (CatchUp()) Show();
}

bool VideoPlayer::Prepare() {
    if (decoder_ && opened_ == url) return true;
    // A video that failed is not opened again until `url` changes.
    if (failed_ && opened_ == url) return false;
    decoder_.reset();
    failed_ = false;
    opened_ = url;
    clock_ = loopLength_ = lastFrameTime_ = shownTime_ = 0;
    framesShown_ = 0;
    texture_->SetPixels(ClearPixels());
    std::string error;
    decoder_ = VideoDecoder::OpenFile(url, &error);
    if (!decoder_) {
        Fail(error);
        return false;
    }
    CatchUp();
    Show();
    return true;
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) return;
    clock_ += world().time().deltaTime();
    const long before = framesShown_;
    if (!CatchUp()) {
        if (!isLooping || !LoopBack()) playing_ = false;
    }
    if (framesShown_ != before) Show();
}

bool VideoPlayer::CatchUp() {
    std::string error;
    while (decoder_->ReadNext(&error)) {
        // The first frame is taken whatever its time, so that a picture shows at once. When
        // several frames are due, only the last reaches the texture.
        if (decoder_->nextTime() > clock_ && framesShown_ > 0) return true;
        decoder_->TakeNext();
        lastFrameTime_ = decoder_->nextTime();
        ++framesShown_;
    }
    if (!error.empty()) Fail(error);
    return false;
}

// At the end of the video: back to its start, with the time already past the end carried over.
bool VideoPlayer::LoopBack() {
    if (!decoder_) return false;
    // A last frame at 2.9 s lasting 0.1 s makes a loop of 3.0 s, and a clock at 3.02 s goes on
    // from 0.02 s.
    loopLength_ = std::max(lastFrameTime_ + decoder_->frameDuration(), decoder_->frameDuration());
    std::string error;
    if (!decoder_->Rewind(&error)) {
        Fail(error);
        return false;
    }
    // A frame that lasts longer than the world's frame loops at most once per world frame.
    clock_ = std::clamp(clock_ - loopLength_, 0.0, loopLength_);
    const long before = framesShown_;
    CatchUp();
    return decoder_ && framesShown_ != before;
}

void VideoPlayer::Show() {
    if (!decoder_) return;
    std::string error;
    if (!decoder_->CurrentPixels(pixels_, &error)) return Fail(error);
    shownTime_ = lastFrameTime_;
    texture_->SetPixels(std::move(pixels_));
}

void VideoPlayer::Fail(const std::string& why) {
    if (!failed_) Log::Warning("the video ", opened_.string(), " cannot be played: ", why);
    failed_ = true;
    playing_ = false;
    decoder_.reset();
    texture_->SetPixels(ClearPixels());
}

}  // namespace sparvo
