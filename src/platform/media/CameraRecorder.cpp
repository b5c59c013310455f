/*
 * Records a camera's picture into a video file, trying one capture at the end of each frame.
 * StartRecording makes the encoder and starts the capture routine; Capture prefers a screen grab
 * requested earlier and otherwise reads the camera itself. StopRecording only asks the encoder to
 * finish: recorder_ lives on until the frame hook finds its result, and then onFinished is called.
 */
#include "platform/media/CameraRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"

namespace sparvo {

// Only the setup is copied; a running recording, its hook and its routine stay with the original.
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
    // An earlier capture routine has to end, or two would feed the new recorder.
    StopRoutine(capturing_);
    // While the component is disabled no routine starts here; OnEnable does it later.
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
    // The hook's callback uses this object, so it must not outlive it. A recording dropped here
    // does not reach onFinished.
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
    // Takes the grab requested at an earlier capture before asking for the next one; both happen
    // even when no video frame is due now.
    std::optional<Bitmap> pixels = device->TakeScreenGrab();
    RequestNextGrab(*device, *source, seconds);
    if (!recorder_->IsDue(seconds)) return;
    if (!pixels) pixels = ReadCamera(*device, *source);
    if (pixels && recorder_->AddFrame(std::move(*pixels), seconds)) ++captured_;
}

std::optional<Bitmap> CameraRecorder::ReadCamera(RenderDevice& device, Camera& source) {
    if (source.targetTexture) return device.ReadPixels(source.targetTexture);
    if (!ownTarget_ || ownTarget_->width() != settings.width ||
        ownTarget_->height() != settings.height)
        ownTarget_ = Texture::RenderTarget(settings.width, settings.height, "recording");
    // Only a camera without a target gets this far, so setting null afterwards restores it.
    source.targetTexture = ownTarget_;
    device.RenderCamera(world(), source);
    source.targetTexture = nullptr;
    return device.ReadPixels(ownTarget_);
}

void CameraRecorder::RequestNextGrab(RenderDevice& device, const Camera& source,
                                     double seconds) const {
    // The screen is read as drawn when it has the recording's shape and the next frame is due;
    // otherwise the camera is drawn again into a target of the recording's size.
    const double aspect = static_cast<double>(device.width()) / std::max(device.height(), 1);
    const double wanted = static_cast<double>(settings.width) / std::max(settings.height, 1);
    // Estimates the next capture's time from the last frame's length: at 2.0 s with frames of
    // 0.016 s, it asks whether 2.016 s is due.
    const double nextFrame = seconds + world().time().unscaledDeltaTime();
    // The shapes may differ by just under 1%: a 1920x1080 screen suits a 1280x720 video (both
    // 1.778), a 4:3 one (1.333) does not.
    if (!source.targetTexture && std::abs(aspect - wanted) < 0.01 * wanted &&
        recorder_->IsDue(nextFrame))
        device.RequestScreenGrab(&source);
}

void CameraRecorder::TakeResult() {
    if (!recorder_) return;
    std::optional<RecordingResult> result = recorder_->TakeResult();
    if (!result) return;
    dropped_ = result->framesDropped;
    // Cleared before onFinished runs, so that the callback can start a new recording at once.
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
