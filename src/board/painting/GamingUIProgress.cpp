// The painting screen's saving: the progress picture, the fraction and marks of the template, the
// works list, the writes on leaving, pausing and completing, and forgetting a work.
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingGallery.h"
#include "board/painting/PaintingProgress.h"
#include "board/painting/PaintingWorks.h"
#include "board/painting/ProgressPicture.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {
constexpr int kProgressPictureWidth = 512;
constexpr double kAfterPictureSeconds = 0.7;
}  // namespace

void GamingUI::RefreshItem(const ItemData& id, float process) {
    if (!Progress().Record(id.picName, process)) TellSavingFailed();
    Feature<PaintingGallery>().RefreshItems();
}

bool GamingUI::CheckColoringHasItem(const ItemList& itemDatas) const {
    return PaintingProgress::Listed(&itemDatas, curItemData.picName);
}

std::filesystem::path GamingUI::ProgressPicturePath(const std::string& picName) const {
    return Progress().PicturePath(picName);
}

Routine GamingUI::CaptureScreenShot(Camera*, int width, std::filesystem::path targetPath) {
    lastCaptureSaved = false;
    if (sequins.empty()) co_return;  // a cleared board never replaces a work's picture
    ProgressPicture picture(captureCamera, bg);
    if (!picture.Render(world(), width)) co_return;
    co_await EndOfFrame();
    const ProgressPicture::Outcome outcome = picture.Write(targetPath);
    if (outcome == ProgressPicture::Outcome::NotWritten) TellSavingFailed();
    if (outcome != ProgressPicture::Outcome::Written) co_return;
    lastCaptureSaved = true;
    co_await WaitSeconds(kAfterPictureSeconds);
}

bool GamingUI::WorksListHolds() const {
    return PaintingProgress::Listed(Feature<PaintingWorks>().ColoringItems(), curItemData.picName);
}

void GamingUI::UpdateWorksList() {
    if (WorksListHolds()) {
        Feature<PaintingWorks>().RefreshWorkGallery();
    } else {
        Feature<PaintingWorks>().AddWorkData(curItemData);
    }
}

Routine GamingUI::SaveProgressOnLeaving() {
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    if (!lastCaptureSaved) co_return;  // the fraction and the works list wait for a picture
    RefreshItem(curItemData,
                static_cast<float>(paintedCount()) / static_cast<float>(allPaintCount()));
    UpdateWorksList();
}

Routine GamingUI::SaveProgressOnPause() {
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    if (paintedCount() > 0 && !WorksListHolds()) Feature<PaintingWorks>().AddWorkData(curItemData);
}

Routine GamingUI::SaveCompletion() {
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    if (!Progress().MarkComplete(curItemData.picName)) TellSavingFailed();
    UpdateWorksList();
    // The player goes on from the finished picture at once, with the whole fraction written.
    RefreshItem(curItemData, 1);
}

void GamingUI::ForgetWork(const ItemData& item) {
    Progress().Forget(item.picName);
    Feature<PaintingWorks>().ReduceWorkData(item.picName);
    RefreshItem(item, 0);
}

void GamingUI::TellSavingFailed() {
    savingFailed_.Tell();
}

PaintingProgress GamingUI::Progress() const {
    return PaintingProgress(dataFolder);
}

}  // namespace sparvo
