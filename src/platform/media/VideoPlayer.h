#pragma once

#include <filesystem>
#include <memory>

#include "platform/codec/Bitmap.h"
#include "platform/engine/Component.h"
#include "platform/media/VideoDecoder.h"
#include "platform/render/Texture.h"

namespace sparvo {

// Plays a local MP4 into a texture, which a raw image shows. Frames follow the world's time: the
// one shown is the last whose time has come. Only an active, enabled player advances, so a hidden
// one holds its frame. A video that cannot be played leaves the texture clear, and says why once.
class VideoPlayer : public Behaviour<VideoPlayer> {
public:
    std::filesystem::path url;
    bool isLooping = true;
    bool playOnAwake = true;

    VideoPlayer();
    // A copy plays the same video from its start.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    // Shows the current frame; clear until the first frame is decoded.
    const TexturePtr& texture() const { return texture_; }

    // Opens the video (its first frame is shown at once) or goes on where it was paused.
    void Play();
    void Pause();
    // Back to the first frame, paused.
    void Stop();

    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return decoder_ != nullptr; }
    // Seconds into the video of the frame shown.
    double time() const { return shownTime_; }
    // Frames shown since the video was opened, counted over every loop.
    long framesShown() const { return framesShown_; }
    int width() const { return decoder_ ? decoder_->width() : 0; }
    int height() const { return decoder_ ? decoder_->height() : 0; }

    void Start() override;
    void Update() override;

private:
    bool Prepare();
    // Takes every frame whose time has come; false when no frame is left.
    bool CatchUp();
    bool LoopBack();
    void Show();
    void Fail(const std::string& why);

    TexturePtr texture_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::filesystem::path opened_;
    Bitmap pixels_;
    bool playing_ = false;
    bool failed_ = false;
    double clock_ = 0;       // seconds into the current loop
    double loopLength_ = 0;  // of one pass through the video, known after the first
    double lastFrameTime_ = 0;
    double shownTime_ = 0;
    long framesShown_ = 0;
};

}  // namespace sparvo
