#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/media/Mp4Recorder.h"
#include "platform/media/RecordingResult.h"
#include "platform/media/RecordingSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace sparvo {

class RenderDevice;

// Records what a camera shows into an MP4 file. At the end of each frame whose time fills a new
// frame of the video (by the world's real-time clock), it reads back the camera's pixels: from
// the camera's own render target when it draws into one, or from the screen as the frame drew it
// when the screen has the recording's shape (the frame is drawn once), otherwise by drawing the
// camera once more into a target of the recording's size. The result comes back on
// the main thread, through onFinished, in a frame after the file was completed or given up.
class CameraRecorder : public Behaviour<CameraRecorder> {
public:
    Ref<Camera> camera;
    RecordingSettings settings;
    std::function<void(const RecordingResult&)> onFinished;

    CameraRecorder() = default;
    // A copy records nothing yet.
    CameraRecorder(const CameraRecorder& other);
    ~CameraRecorder() override;

    // Starts a recording into `file`, abandoning one under way; false when there is no camera.
    bool StartRecording(std::filesystem::path file);
    // Returns at once; the file is completed in the background.
    void StopRecording();
    bool isRecording() const { return recorder_ && !stopping_; }
    // Stopped, and the file not yet completed.
    bool isFinishing() const { return recorder_ && stopping_; }
    int framesCaptured() const { return captured_; }
    int framesDropped() const { return recorder_ ? recorder_->framesDropped() : dropped_; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine CaptureEachFrame();
    void Capture();
    // The camera's own target, or the camera drawn once more into a target of the recording's size.
    std::optional<Bitmap> ReadCamera(RenderDevice& device, Camera& source);
    void RequestNextGrab(RenderDevice& device, const Camera& source, double seconds) const;
    void TakeResult();

    std::unique_ptr<Mp4Recorder> recorder_;
    TexturePtr ownTarget_;
    RoutineHandle capturing_;
    int resultHook_ = -1;
    double startedAt_ = -1;  // real time of the first frame
    bool stopping_ = false;
    int captured_ = 0;
    int dropped_ = 0;
};

}  // namespace sparvo
