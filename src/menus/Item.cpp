/*
 * Takes a recycled template cell from record to tap: stored keys decide its badges, and a tap
 * leads to the reward pop-up, the view pop-up or straight to the painting screen. A tap on a
 * locked template subscribes to the advert and pop-up events, and a completed reward stores the
 * unlock before the template opens. Those subscriptions belong to the current record, so they are
 * dropped when the record changes or the cell is disabled or destroyed. The thumbnail's texture
 * can be replaced at any time, so its crop is checked every frame.
 */
#include "menus/Item.h"

#include "board/painting/GamingUI.h"
#include "catalog/ResMgr.h"
#include "catalog/screens/RewardEvents.h"
#include "menus/GalleryAdverts.h"
#include "menus/GalleryAnalytics.h"
#include "menus/GalleryCanvas.h"
#include "menus/TemplatePreview.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

namespace {

// Stored progress is found by these exact names, "ItemHasColoringcat" for a picName of "cat", so
// changing a prefix or suffix cuts players off from what they have saved.
std::string StartedKey(const std::string& picName) {
    return "ItemHasColoring" + picName;
}
std::string RewardKey(const std::string& picName) {
    return "ID" + picName + "IsReward";
}
std::string CompleteKey(const std::string& picName) {
    return "TemplateComplete" + picName;
}
std::string CompletionKey(const std::string& picName) {
    return "Item" + picName + "Completion";
}

void Show(const Ref<Image>& image, bool shown) {
    if (Image* i = image.Get()) i->gameObject().SetActive(shown);
}

// The events of the advert policy the cell listens to while its reward pop-up is open.
struct RewardSignals {
    Event<>* completed;
    Event<>* closed;
};

RewardSignals EventsOf(World& world) {
    GalleryAdverts& adverts = world.Use<GalleryAdverts>();
    return {adverts.OnWatchRewardedCompleted(), adverts.OnCloseRewardVideo()};
}

}  // namespace

// All four conditions must hold: a Reward template, adverts on, and neither the reward key nor the
// started key equal to 1. A template once started therefore stays open even if no reward was ever
// stored for it.
bool Item::IsLocked(const ItemData& data, bool advertsOn) {
    return data.templateType == TemplateType::Reward && advertsOn &&
           PlayerPrefs::GetInt(RewardKey(data.picName)) != 1 &&
           PlayerPrefs::GetInt(StartedKey(data.picName)) != 1;
}

// The assigned gallery wins over the shared instance. The result can be null, so callers check it.
GalleryCanvas* Item::Gallery() const {
    return gallery ? gallery.Get() : GalleryCanvas::Instance();
}

void Item::Start() {
    // Counting from now makes the cell ignore taps during its first 0.5 seconds.
    lastClickTime = world().time().time();
    if (Button* button = m_Button.Get()) {
        // The listener holds a Ref instead of this, so a click arriving after the cell is gone
        // finds nothing to call.
        Ref<Item> self(this);
        button->onClick.AddListener([self] {
            if (Item* item = self.Get()) item->OnClickButton();
        });
    }
}

void Item::OnDisable() {
    StopListening();
}

void Item::OnDestroy() {
    StopListening();
}

// Covers each Ref field of the class, the private preview_ included; a Ref added to the class
// needs its own line here.
void Item::RemapReferences(const CloneMap& map) {
    for (Ref<Image>* image : {&templateType_Image, &newTargetImage, &completeTargetImage,
                              &progressBGImage, &progressImage})
        map.Remap(*image);
    map.Remap(thumbnail);
    map.Remap(thumbnaiVideo);
    map.Remap(m_Button);
    map.Remap(gallery);
    map.Remap(preview_);
}

void Item::SetItem(ItemDataPtr data, int itemIndex) {
    StopListening();  // a recycled cell answers no reward asked for by its last template
    itemData = std::move(data);
    if (!itemData) return;
    // Positions count from 0 but the record's index from 1: position 4 is stored as 5.
    itemData->index = itemIndex + 1;
    if (RawImage* image = thumbnail.Get()) {
        image->texture = loading;
        image->uvRect = {0, 0, 1, 1};
        // Since uvRect was just reset, the remembered texture must go too; otherwise a placeholder
        // equal to the last fitted texture would be taken as already cropped.
        fitted_ = nullptr;
    }
    SetItemState();
    // Requested only once the placeholder is set, so that a picture delivered at once is not
    // overwritten by it.
    if (ResMgr* resources = ResMgr::Instance())
        resources->ReceiveGetTextureCommand(itemData->picName, thumbnail);
    Preview().Show(itemData);
}

// Builds the preview on first use and returns the same one afterwards. If the cell has no video
// image, one is made as a stretched child of the thumbnail; it takes no raycasts, leaving taps to
// the button, and starts disabled so that it does not cover the still picture.
TemplatePreview& Item::Preview() {
    if (TemplatePreview* preview = preview_.Get()) return *preview;
    TemplatePreview& preview = gameObject().AddComponent<TemplatePreview>();
    preview.thumbnail = thumbnail;
    RawImage* still = thumbnail.Get();
    if (!thumbnaiVideo && still) {
        GameObject& video = world().CreateObject("ThumbnailVideo", &still->transform());
        video.AddComponent<RectTransform>().Stretch();
        RawImage& image = video.AddComponent<RawImage>();
        image.raycastTarget = false;
        image.SetEnabled(false);
        thumbnaiVideo = &image;
    }
    preview.thumbnaiVideo = thumbnaiVideo;
    preview_ = &preview;
    return preview;
}

void Item::SetItemState() {
    if (!itemData) return;
    const std::string& picName = itemData->picName;
    const bool advertsOn = world().Use<GalleryAdverts>().ShouldShowADS();
    Show(templateType_Image, IsLocked(*itemData, advertsOn));
    Show(newTargetImage, PlayerPrefs::GetInt(StartedKey(picName)) == 0 && itemData->isNew);
    const bool complete = PlayerPrefs::GetInt(CompleteKey(picName)) == 1;
    const float completion = PlayerPrefs::GetFloat(CompletionKey(picName));
    Show(completeTargetImage, complete);
    // A completion of 0.4 shows the bar filled to 0.4, while 0 or a finished template hides its
    // background.
    Show(progressBGImage, !complete && completion > 0);
    if (Image* fill = progressImage.Get()) fill->fillAmount = std::clamp(completion, 0.0f, 1.0f);
}

void Item::OnClickButton() {
    if (!itemData) return;
    const double now = world().time().time();
    // A refused tap leaves lastClickTime alone, so steady tapping still gets through: of taps at
    // 1.0, 1.3 and 1.6 seconds, only the middle one is dropped.
    if (now - lastClickTime < kTapSeconds) return;
    lastClickTime = now;
    GalleryCanvas* canvas = Gallery();
    if (!canvas) return;
    const std::string& picName = itemData->picName;
    Log::Info("i : ", picName);
    if (IsLocked(*itemData, world().Use<GalleryAdverts>().ShouldShowADS())) {
        canvas->ShowRewardPopUp(thumbnail ? thumbnail->texture : nullptr);
        ListenToReward();
        world().Use<GalleryAnalytics>().ChooseTemplate(*itemData, true);
        return;
    }
    if (PlayerPrefs::GetFloat(CompletionKey(picName)) > 0) {
        canvas->ShowViewPopUP(itemData, PlayerPrefs::GetInt(CompleteKey(picName)) == 1);
        world().Use<GalleryAnalytics>().ChooseTemplate(*itemData, false);
        return;
    }
    Log::Info("~~~~~~~~~item name", picName);
    // Keeps hold of the tapped record, so the analytics call reports it even if the cell is given
    // another one during the opening.
    const ItemDataPtr chosen = itemData;
    canvas->OpenTemplate(itemData, nullptr, true);
    world().Use<GalleryAnalytics>().ChooseTemplate(*chosen, false);
}

void Item::ListenToReward() {
    // Without this, a second tap on a locked cell would overwrite the earlier ids, and those
    // subscriptions could no longer be removed.
    StopListening();
    const RewardSignals events = EventsOf(world());
    Ref<Item> self(this);
    if (events.completed)
        rewardListener_ = events.completed->Subscribe([self] {
            if (Item* item = self.Get()) item->OnCompleteReward();
        });
    if (events.closed)
        closeListener_ = events.closed->Subscribe([self] {
            if (Item* item = self.Get()) item->OnClocseRewardVideo();
        });
    if (GalleryCanvas* canvas = Gallery())
        closePopUpListener_ = canvas->closeRewardPopUP.Subscribe([self] {
            if (Item* item = self.Get()) item->OnClocseRewardVideo();
        });
}

// An id of -1 means not subscribed, so this can be called at any time and repeatedly.
void Item::StopListening() {
    const RewardSignals events = EventsOf(world());
    if (rewardListener_ >= 0 && events.completed) events.completed->Unsubscribe(rewardListener_);
    if (closeListener_ >= 0 && events.closed) events.closed->Unsubscribe(closeListener_);
    if (GalleryCanvas* canvas = Gallery(); canvas && closePopUpListener_ >= 0)
        canvas->closeRewardPopUP.Unsubscribe(closePopUpListener_);
    rewardListener_ = closeListener_ = closePopUpListener_ = -1;
}

void Item::OnCompleteReward() {
    GalleryAdverts& adverts = world().Use<GalleryAdverts>();
    // Other kinds of reward raise the same event; they are passed over and the cell goes on
    // listening.
    if (adverts.RewardType() != GalleryAdverts::kTemplateReward || !itemData) return;
    // Taken before the calls below, which work on this template even if the cell's record changes
    // meanwhile.
    ItemDataPtr unlocked = itemData;
    StopListening();
    Show(templateType_Image, false);
    PlayerPrefs::SetInt(RewardKey(unlocked->picName), 1);
    PlayerPrefs::Save();
    adverts.SetRewardType(GalleryAdverts::kNormalReward);
    world().Use<RewardEvents>().RewardShown("template", "template");
    if (GamingUI* painting = GamingUI::Instance()) painting->exitState = ExitState::List;
    if (GalleryCanvas* canvas = Gallery()) {
        canvas->isAdPause = false;
        canvas->OpenTemplate(unlocked);
    }
}

// Serves both the advert's closing and the pop-up's, so it may run twice; after the first run the
// id is -1 and the second does nothing. The two closing subscriptions remain until StopListening.
void Item::OnClocseRewardVideo() {
    // The template stays locked; only the completion is forgotten.
    const RewardSignals events = EventsOf(world());
    if (rewardListener_ >= 0 && events.completed) events.completed->Unsubscribe(rewardListener_);
    rewardListener_ = -1;
}

void Item::LateUpdate() {
    FitThumbnail();
}

// A thumbnail that is not square is cropped to its middle, never stretched.
void Item::FitThumbnail() {
    RawImage* image = thumbnail.Get();
    // Work is done only when the texture differs from the last one fitted.
    if (!image || image->texture.get() == fitted_) return;
    fitted_ = image->texture.get();
    image->uvRect = {0, 0, 1, 1};
    if (!fitted_ || fitted_->width() <= 0 || fitted_->height() <= 0) return;
    const float aspect =
        static_cast<float>(fitted_->width()) / static_cast<float>(fitted_->height());
    // A 200 by 100 picture has aspect 2, so the middle half of its width is shown: x 0.25, width
    // 0.5.
    if (aspect > 1) image->uvRect = {(1 - 1 / aspect) / 2, 0, 1 / aspect, 1};
    if (aspect < 1) image->uvRect = {0, (1 - aspect) / 2, 1, aspect};
}

}  // namespace sparvo
