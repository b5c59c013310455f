/*
 * Films the main camera through a CameraRecorder on its own object, fetched or added on first use.
 * A start clears the completion flag, picks a new file name and plays the audio source; a stop
 * only asks the recorder to end, and the outcome comes through onFinished. A written result stores
 * the path, calls the handler and then raises the flag that the painting side can poll.
 */
#include "share/VideoCaptureManager.h"

#include <chrono>
#include <ctime>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/DeviceInfo.h"
#include "platform/media/AudioSource.h"
#include "platform/media/CameraRecorder.h"
#include "platform/media/RecordingResult.h"

namespace sparvo {

void VideoCaptureManager::Awake() {
    QoSingleMono<VideoCaptureManager>::Awake();
    // A figure set before Awake is kept; only 0 is replaced by the device's own.
    if (memoryMB == 0) memoryMB = DeviceInfo::SystemMemoryMB();
    world().Provide<PaintingRecorder>(*this);
}

void VideoCaptureManager::Start() {
    if (!recordingSource) recordingSource = gameObject().GetComponent<AudioSource>();
    if (AudioSource* source = recordingSource.Get()) source->Stop();
}

void VideoCaptureManager::OnDestroy() {
    world().Withdraw<PaintingRecorder>(*this);
}

CameraRecorder& VideoCaptureManager::Recorder() {
    if (!recorder_) {
        recorder_ = gameObject().GetComponent<CameraRecorder>();
        if (!recorder_) recorder_ = &gameObject().AddComponent<CameraRecorder>();
        // The recorder may call back after this manager is gone, so the callback holds a Ref and
        // then does nothing.
        Ref<VideoCaptureManager> self(this);
        recorder_->onFinished = [self](const RecordingResult& result) {
            if (VideoCaptureManager* manager = self.Get()) manager->Finished(result);
        };
    }
    return *recorder_;
}

bool VideoCaptureManager::StartRecordVideo() {
    Log::Info("StartRecordVideo is start");
    recordComplate = false;
    captureCamera = mainCamera;
    if (!captureCamera) captureCamera = Camera::Main(world());
    CameraRecorder& recorder = Recorder();
    Log::Info("StartRecordVideo is start  111");
    recorder.settings = settings;
    recorder.camera = captureCamera;
    Log::Info("StartRecordVideo is start  222");
    // A refused start returns before the audio source plays, with recordComplate already false.
    if (!recorder.StartRecording(NextFile())) return false;
    Log::Info("StartRecordVideo is start  333");
    if (AudioSource* source = recordingSource.Get()) source->Play();
    Log::Info("StartRecordVideo is start  over");
    return true;
}

void VideoCaptureManager::StopRecordVideo() {
    if (recorder_) recorder_->StopRecording();
    if (AudioSource* source = recordingSource.Get()) source->Stop();
}

bool VideoCaptureManager::busy() const {
    return recorder_ && (recorder_->isRecording() || recorder_->isFinishing());
}

void VideoCaptureManager::Finished(const RecordingResult& result) {
    // A recording that was not written leaves recordComplate false: whoever waits gives up on
    // its own limit, and the previous file stays the last one.
    if (!result.written) return;
    OnFinishCallback(result.path.string());
}

void VideoCaptureManager::OnFinishCallback(const std::string& path) {
    // The path is stored first, so RecorderPath gives the new file inside the handler;
    // recordComplate stays false until the handler returns.
    outputPath = path;
    if (videoCaptureCompleteHandler) videoCaptureCompleteHandler(path);
    recordComplate = true;
}

std::filesystem::path VideoCaptureManager::NextFile() {
    // Named by the time it was made, so that copies in the album never replace one another.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp takes 15 characters of the 32. It repeats within one second, so the counter keeps
    // two quick recordings apart.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return folder / ("Sparvo-" + std::string(stamp) + "-" + std::to_string(++recordings_) + ".mp4");
}

}  // namespace sparvo
