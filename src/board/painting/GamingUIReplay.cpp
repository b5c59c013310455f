// The painting screen's ending: the replay of the painting order while the recorder films it,
// the progress picture, the completion marks and the hand-over to the share screen; and the
// authors' recording buttons.
#include <algorithm>

#include "board/painting/AlbumAnswer.h"
#include "board/painting/BoardCamera.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/PaintingAnalytics.h"
#include "board/painting/PaintingProgress.h"
#include "board/painting/PaintingRecorder.h"
#include "board/painting/PaintingWorks.h"
#include "board/painting/ParticleBrush.h"
#include "board/painting/RatingGuide.h"
#include "catalog/screens/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/DeviceInfo.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

namespace {

constexpr int kMemoryToFilmCompletionMB = 2300;
constexpr int kMemoryForAuthorsButtonsMB = 1000;
constexpr double kBeforeReplaySeconds = 0.9;
constexpr double kRecorderPatienceSeconds = 1;
constexpr double kBeforeShareSeconds = 0.1;
constexpr int kProgressPictureWidth = 512;
constexpr int kInterstitialContinue = 1;

}  // namespace

// Replays the painting in replaySeconds at most, plus the waits around it, filming it where
// possible. With isShareIn it ends by opening the share screen; otherwise it goes on to
// ShowAnimationRoutine, which saves the picture and leads to GoToShare.
Routine GamingUI::RecordVideo(bool isStart, bool isShareIn) {
    replaying = true;
    Feature<ParticleBrush>().ShowParticleBrush();
    if (BoardCamera* camera = BoardView()) camera->SetUserCanGestures(false);
    co_await WaitSeconds(kBeforeReplaySeconds);

    PaintingRecorder& recorder = Feature<PaintingRecorder>();
    // The memory test comes first, so on a device with 2300 MB or less the recorder is not even
    // started unless the player asked to share. The replay runs either way; recording just decides
    // whether there is something to stop later.
    const bool recording = (recorder.DeviceMemoryMB() > kMemoryToFilmCompletionMB || isShareIn) &&
                           recorder.StartRecordVideo();
    for (const Ref<Sequin>& ref : sequins)
        if (Sequin* sequin = ref.Get()) sequin->ResetSequin();

    // The order is copied: the replay paints what the player painted, as it stood at the start.
    const std::vector<int> order = sequinSequenceArr;
    // Positions count along the painting order, indices along the sequins. An index outside the
    // list or a sequin that is gone is passed over, so the replay keeps its pace.
    auto paintAt = [this, &order](size_t position) {
        const int index = order[position];
        if (index < 0 || static_cast<size_t>(index) >= sequins.size()) return;
        if (Sequin* sequin = sequins[static_cast<size_t>(index)].Get())
            sequin->PaintWithoutMoveAnim();
    };
    const size_t n = order.size();
    // Splits the order over the fixed steps. With 10 seconds, a step of 0.02 and 1200 sequins
    // there are 500 rounds and 1200 / 500 gives 2 a round.
    const size_t rounds = static_cast<size_t>(replaySeconds / world().time().fixedDeltaTime());
    size_t perRound = rounds > 0 ? n / rounds : n;
    if (perRound > 0) {
        // Rounds the share up so that the remainder of the division is painted too. In the example
        // 3 a round finish the 1200 sequins after 400 rounds, and the other rounds just wait out
        // their step.
        ++perRound;
        for (size_t j = 0; j <= rounds; ++j) {
            for (size_t p = j * perRound; p < std::min(n, j * perRound + perRound); ++p) paintAt(p);
            co_await NextFixedStep();
        }
    } else {
        // Fewer sequins than rounds are painted one at a time: 100 sequins in 10 seconds wait 0.1
        // seconds after each. An empty order skips the loop, so nothing is divided by zero.
        for (size_t p = 0; p < n; ++p) {
            paintAt(p);
            co_await WaitSeconds(replaySeconds / static_cast<double>(n));
        }
    }

    if (recording) {
        recorder.StopRecordVideo();
        // The recorder finishes its file after the stop, so the routine waits for it, but for
        // about a second at most, so that a recorder that does not report back cannot hold up the
        // ending.
        const double until = world().time().time() + kRecorderPatienceSeconds;
        while (!recorder.RecordComplate() && world().time().time() <= until) co_await NextFrame();
    }
    replaying = false;
    if (isShareIn) {
        if (UIController* controller = UIController::Instance())
            if (ScreenBase* share = UIController::AsScreen(controller->shareUI)) share->Show();
        // A replay for sharing stops here: no progress picture is taken and no completion is
        // marked.
        co_return;
    }
    StartRoutine(ShowAnimationRoutine(isStart));
}

Routine GamingUI::ShowAnimationRoutine(bool isStart) {
    co_await NextFrame();
    // The capture is awaited before Hide, so the picture is rendered while the screen is still
    // shown.
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    Hide();
    StartRoutine(GoToShare(isStart));
}

// With isStart it marks the work complete, reports it and updates the works list before moving on.
// A mark that cannot be written is told to the player but does not stop the ending.
Routine GamingUI::GoToShare(bool isStart) {
    if (isStart) {
        if (!Progress().MarkComplete(curItemData.picName)) TellSavingFailed();
        PaintingAnalytics& analytics = Feature<PaintingAnalytics>();
        analytics.TemplateEvent("UpLoadUserCompleteTemplate", curItemData);
        analytics.TemplateEvent("First_complete", curItemData);
        analytics.TemplateEvent("UpLoadComplete", curItemData);
        LogTaskEventWithPageNew();
        UpdateWorksList();
    }
    co_await WaitSeconds(kBeforeShareSeconds);
    UIController* controller = UIController::Instance();
    ScreenBase* share = controller ? UIController::AsScreen(controller->shareUI) : nullptr;
    isToShare = false;
    // The board is left as it is under the share screen; LeaveForMenuFromShare clears it later.
    if (share) {
        share->Show();
        co_return;
    }
    // With no share screen to go on to, the finished picture goes back to the menu.
    RefreshItem(curItemData, 1);
    ClearBoard();
    GoToMenu();
}

// Goes to the menu first, then shows what is due over it. When the rating guide is due, an
// interstitial comes before it only if CommentTF agrees; otherwise an available interstitial is
// shown alone.
void GamingUI::LeaveForMenuFromShare() {
    if (!sequins.empty()) ClearBoard();
    GoToMenu();
    if (!AdvertsOn()) return;
    PaintingAdverts& adverts = Feature<PaintingAdverts>();
    RatingGuide& rating = Feature<RatingGuide>();
    const bool interstitial = adverts.IsAviableInterstitial("continue");
    if (rating.ShowGuide()) {
        if (adverts.CommentTF() && interstitial)
            adverts.ShowInterstitial(kInterstitialContinue, "continue");
        rating.OpenGuide();
    } else if (interstitial) {
        adverts.ShowInterstitial(kInterstitialContinue, "continue");
    }
}

void GamingUI::Editor_StartRecordVideo() {
    PaintingRecorder& recorder = Feature<PaintingRecorder>();
    if (recorder.DeviceMemoryMB() > kMemoryForAuthorsButtonsMB) recorder.StartRecordVideo();
}

Routine GamingUI::Editor_StopRecordVideo() {
    PaintingRecorder& recorder = Feature<PaintingRecorder>();
    if (recorder.DeviceMemoryMB() > kMemoryForAuthorsButtonsMB) {
        recorder.StopRecordVideo();
        const double until = world().time().time() + kRecorderPatienceSeconds;
        while (!recorder.RecordComplate() && world().time().time() <= until) co_await NextFrame();
    }
    const std::string path = recorder.RecorderPath();
    if (path.empty() || !Files::Exists(path)) co_return;
    Log::Info("android11_01  : ", path);
    if (Host* host = HostBridge::Current())
        host->SaveToAlbum(gameObject().name(), "Editor_GetGameFuncName", path,
                          Host::MediaKind::Video);
}

// Editor_StopRecordVideo hands this method's name to the host as a string, so a rename has to
// change both places. An empty text shows no toast.
void GamingUI::Editor_GetGameFuncName(const std::string& toast) {
    const std::string text = AlbumAnswer::ToastText(toast, DeviceInfo::SystemLanguage());
    if (text.empty()) return;
    if (Host* host = HostBridge::Current()) host->ShowToast(text);
}

}  // namespace sparvo
