#include "platform/media/CameraRecorder.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"

namespace sparvo {

CameraRecorder::CameraRecorder(const CameraRecorder& other)
    : Behaviour(other),
      camera(other.camera),
      settings(other.settings),
      onFinished(other.onFinished) {}

CameraRecorder::~CameraRecorder() = default;

bool CameraRecorder::StartRecording(std::filesystem::path file) {
    if (!camera) {
        Log::Error("no recording: the recorder has no camera");
        return false;
    }
    if (resultHook_ < 0)
        resultHook_ = world().AddFrameHook(FramePhase::Input, [this] { TakeResult(); });
    recorder_ = std::make_unique<Mp4Recorder>(std::move(file), settings);
    startedAt_ = -1;
    stopping_ = false;
    captured_ = 0;
    dropped_ = 0;
    StopRoutine(capturing_);
    if (IsActiveAndEnabled()) capturing_ = StartRoutine(CaptureEachFrame());
    return true;
}

void CameraRecorder::StopRecording() {
    if (!recorder_ || stopping_) return;
    stopping_ = true;
    StopRoutine(capturing_);
    recorder_->Finish();
}

void CameraRecorder::OnEnable() {
    if (isRecording()) capturing_ = StartRoutine(CaptureEachFrame());
}

void CameraRecorder::OnDestroy() {
    if (resultHook_ >= 0) world().RemoveFrameHook(resultHook_);
    resultHook_ = -1;
    recorder_.reset();
}

Routine CameraRecorder::CaptureEachFrame() {
    while (isRecording()) {
        co_await EndOfFrame();
        Capture();
    }
}

void CameraRecorder::Capture() {
    Camera* source = camera.Get();
    World& w = world();
    RenderDevice* device = w.Service<Display>().device;
    if (!source || !device || !isRecording()) return;
    const double now = w.time().realtimeSinceStartup();
    if (startedAt_ < 0) startedAt_ = now;  // the video starts with its first frame
    const double seconds = now - startedAt_;
    if (!recorder_->IsDue(seconds)) return;
    std::optional<Bitmap> pixels;
    if (source->targetTexture) {
        pixels = device->ReadPixels(source->targetTexture);
    } else {
        if (!ownTarget_ || ownTarget_->width() != settings.width ||
            ownTarget_->height() != settings.height)
            ownTarget_ = Texture::RenderTarget(settings.width, settings.height, "recording");
        source->targetTexture = ownTarget_;
        device->RenderCamera(w, *source);
        source->targetTexture = nullptr;
        pixels = device->ReadPixels(ownTarget_);
    }
    if (pixels && recorder_->AddFrame(std::move(*pixels), seconds)) ++captured_;
}

void CameraRecorder::TakeResult() {
    if (!recorder_) return;
    std::optional<RecordingResult> result = recorder_->TakeResult();
    if (!result) return;
    dropped_ = result->framesDropped;
    recorder_.reset();
    stopping_ = false;
    if (result->written)
        Log::Info("recorded ", result->path.string(), ": ", result->framesWritten, " frames, ",
                  result->framesDropped, " dropped");
    else
        Log::Error("the recording ", result->path.string(), " was not written: ", result->error);
    if (onFinished) onFinished(*result);
}

}  // namespace sparvo
