/*
 * Runs the task panel from one stored count, which also tells its stage: below the total the task
 * is going on, at the total the gift can be collected, above it the gift is gone and the panel is
 * hidden. UpdateCurCount raises the count and redraws through SetMoveImagePosition, which moves
 * the bar and refreshes the texts and button. ClickTaskButton either leads to the gallery or pays
 * out the gift and moves the count past the total.
 */
#include "menus/TaskManager.h"

#include <algorithm>

#include "menus/GalleryAnalytics.h"
#include "menus/GalleryCanvas.h"
#include "menus/MenuConfig.h"
#include "menus/ScreenShape.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"
#include "presentation/Utils.h"

namespace sparvo {

void TaskManager::Start() {
    SetSelfScale();
    // The count and the frame's width must both be known before the bar is placed, so drawing
    // comes last.
    taskCurrentCount = PlayerPrefs::GetInt(kKey);
    if (moveImage && !moveParent) moveParent = moveImage->parentRect();
    initPos = -FrameWidth();
    SetMoveImagePosition();
}

void TaskManager::RemapReferences(const CloneMap& map) {
    map.Remap(moveImage);
    map.Remap(moveParent);
    map.Remap(taskCountText);
    map.Remap(TaskButton);
    map.Remap(taskText);
    map.Remap(describeText);
    map.Remap(taskGo);
}

float TaskManager::FrameWidth() const {
    const RectTransform* frame = moveParent.Get();
    return frame ? frame->size().x : 0;
}

void TaskManager::SetSelfScale() {
    // On a screen of 1080 by 2400 the factor is 0.45 / 0.5625 = 0.8.
    RectTransform* root = taskGo.Get();
    if (!root) return;
    // Never wider than the screen it was laid out for: a tablet keeps the phone's size.
    const float scale = std::min(1.0f, ScreenShape::Aspect(world()) / 0.5625f);
    root->transform().SetLocalScale({scale, scale, 1});
}

float TaskManager::SelfDivision(float position) const {
    // The bar starts one frame width to the left and slides to 0. With a frame of 600 and a total
    // of 2, counts 0, 1 and 2 give -600, -300 and 0. A count of 3 is capped at the total, so the
    // bar does not run past the end; a total of 0 skips the division.
    if (taskTotal <= 0) return 0;
    return position - position * static_cast<float>(std::min(taskCurrentCount, taskTotal)) /
                          static_cast<float>(taskTotal);
}

void TaskManager::SetMoveImagePosition() {
    if (RectTransform* bar = moveImage.Get()) bar->anchoredPosition = {SelfDivision(initPos), 0};
    ChangeTaskImage();
    UpdateCurrentText(taskCurrentCount);
    // The width is read again after drawing, so the next call starts from the frame's size as it
    // is now.
    initPos = -FrameWidth();
}

void TaskManager::UpdateCurrentText(int cur) {
    if (Text* counter = taskCountText.Get())
        counter->text = "   " + std::to_string(cur) + "/" + std::to_string(taskTotal);
}

void TaskManager::ChangeTaskImage() {
    if (taskCurrentCount > taskTotal) {
        SetTaskActive(false);
        return;
    }
    const bool ready = taskCurrentCount == taskTotal;
    Button* button = TaskButton.Get();
    if (button) {
        // As an index, ready is 0 for going on and 1 for collecting. An empty slot leaves the old
        // face in place.
        if (auto* face = button->gameObject().GetComponent<Image>(); face && task_Image[ready])
            face->sprite = task_Image[ready];
        button->interactable = true;
    }
    const Texts& texts = world().Use<Texts>();
    if (Text* label = taskText.Get())
        label->text = texts.Localize(ready ? "ID_TASK_CLAIM" : "ID_TASK_GO");
    if (Text* line = describeText.Get())
        line->text = ready ? texts.Localize("ID_TASK_READY")
                           : Utils::Fill(texts.Localize("ID_TASK_REMAINING"),
                                         std::to_string(taskTotal - taskCurrentCount));
}

// A missing key counts as the first picture. With a total of 2 the stored value goes 1, 2 and then
// stays at 2, while the 3 of a collected gift stays 3, so more pictures never bring the gift back.
int TaskManager::AddCurCount(std::string_view curCount) const {
    int value = 1;
    if (PlayerPrefs::HasKey(curCount)) {
        const int stored = PlayerPrefs::GetInt(curCount);
        value = stored >= taskTotal ? stored : stored + 1;
    }
    PlayerPrefs::SetInt(curCount, value);
    PlayerPrefs::Save();
    return value;
}

void TaskManager::UpdateCurCount() {
    taskCurrentCount = AddCurCount(kKey);
    SetMoveImagePosition();
    world().Use<GalleryAnalytics>().Task("task_show");
}

void TaskManager::ClickTaskButton() {
    if (taskCurrentCount < taskTotal) {
        if (GalleryCanvas* gallery = GalleryCanvas::Instance()) gallery->OnClickGallery();
        world().Use<GalleryAnalytics>().Task("task_go_click");
        return;
    }
    if (taskCurrentCount > taskTotal) return;  // collected already
    Button* button = TaskButton.Get();
    if (button) {
        if (auto* face = button->gameObject().GetComponent<Image>(); face && task_Image[2])
            face->sprite = task_Image[2];
        // The panel stays up with its collected face after the claim; the next ChangeTaskImage
        // hides it.
        button->interactable = false;
    }
    if (Text* label = taskText.Get())
        label->text = world().Use<Texts>().Localize("ID_TASK_CLAIMED");
    // The configured starting number is the fallback, so a player without a stored tool count gets
    // the gift on top of it: a start of 2 would give 5.
    const int tools =
        PlayerPrefs::GetInt(kFindToolKey, world().Use<MenuConfig>().FindInitialNumber());
    PlayerPrefs::SetInt(kFindToolKey, tools + kGiftFindTools);
    // Past the total, so that no count reaches "ready" again: 3 for the usual total of 2.
    taskCurrentCount = taskTotal + 1;
    PlayerPrefs::SetInt(kKey, taskCurrentCount);
    // One Save follows both the new tool count and the collected mark.
    PlayerPrefs::Save();
    world().Use<GalleryAnalytics>().Task("task_get_reward");
}

void TaskManager::SetTaskActive(bool act) {
    if (RectTransform* root = taskGo.Get()) root->gameObject().SetActive(act);
}

}  // namespace sparvo
