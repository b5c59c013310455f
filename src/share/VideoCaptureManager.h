#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "board/painting/PaintingRecorder.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/media/RecordingSettings.h"
#include "platform/render/Camera.h"

namespace sparvo {

class AudioSource;
class CameraRecorder;
struct RecordingResult;

// Records what the main camera shows into an MP4 file while the painting screen replays a
// finished picture, and hands the written file's path on, on the main thread. It registers itself
// as its world's painting recorder while it lives.
class VideoCaptureManager : public QoSingleMono<VideoCaptureManager>, public PaintingRecorder {
public:
    // Scene -------------------------------------------------------------------------------------
    Ref<Camera> mainCamera;
    // Where the recordings are written.
    std::filesystem::path folder;
    RecordingSettings settings;
    // The device's memory; the desktop's real memory unless a test tells otherwise.
    int memoryMB = 0;

    // State -------------------------------------------------------------------------------------
    std::string outputPath;  // the last finished recording; empty before the first
    Ref<Camera> captureCamera;
    bool recordComplate = false;
    Ref<AudioSource> recordingSource;
    // Called when a recording has been written.
    std::function<void(const std::string&)> videoCaptureCompleteHandler;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool StartRecordVideo() override;
    void StopRecordVideo() override;
    void OnFinishCallback(const std::string& path);
    // Whether a recording is being filmed or written now.
    bool busy() const;

    std::string RecorderPath() const override { return outputPath; }
    bool RecordComplate() const override { return recordComplate; }
    int DeviceMemoryMB() const override { return memoryMB; }

private:
    CameraRecorder& Recorder();
    void Finished(const RecordingResult& result);
    std::filesystem::path NextFile();

    Ref<CameraRecorder> recorder_;
    int recordings_ = 0;
};

}  // namespace sparvo
