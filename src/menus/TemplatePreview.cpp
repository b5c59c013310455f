/*
 * Plays a template's video in a grid cell, over its still thumbnail. Show picks the record, clears
 * whatever the cell played before and asks the loader for the file; Update then checks each frame
 * whether the cell is visible, waits for the file to arrive, starts the player and hands its
 * frames to Cover. Leaving the screen only pauses the video, while Stop drops it and brings the
 * thumbnail back. Files that fail are remembered in a service of the world, shared by all cells.
 */
#include "menus/TemplatePreview.h"

#include "catalog/SplashDownload.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// Show asks this once for its record and Update does not ask again, so progress made later counts
// only at the next Show.
bool TemplatePreview::Wanted(const ItemData& data) {
    const std::string& picName = data.picName;
    return data.templateVideo == "1" && PlayerPrefs::GetString(kVideoGroupKey) == kVideoGroup &&
           PlayerPrefs::GetFloat("Item" + picName + "Completion") <= 0 &&
           PlayerPrefs::GetInt("TemplateComplete" + picName) != 1 &&
           PlayerPrefs::GetInt("ItemHasColoring" + picName) != 1;
}

// An empty path means no folder is known yet, and Update does nothing with it.
std::filesystem::path TemplatePreview::VideoPath(const std::string& picName) const {
    if (!videoFolder.empty()) return videoFolder / (picName + ".mp4");
    const SplashDownload* loader = SplashDownload::Instance();
    if (!loader || loader->dataFolder.empty()) return {};
    return loader->dataFolder / (picName + ".mp4");
}

void TemplatePreview::Show(const ItemDataPtr& data) {
    // The old video must go before the new record is judged, or a cell given an unwanted record
    // would keep the last one's picture.
    Stop();
    data_ = data && Wanted(*data) ? data : nullptr;
    file_.clear();
    if (!data_) return;
    file_ = VideoPath(data_->picName);
    if (SplashDownload* loader = SplashDownload::Instance())
        loader->LoadTemplateVideo(data_->picName);
}

VideoPlayer* TemplatePreview::Player() {
    RawImage* image = thumbnaiVideo.Get();
    if (!image) return nullptr;
    GameObject& object = image->gameObject();
    if (VideoPlayer* player = object.GetComponent<VideoPlayer>()) return player;
    // The player is made on first need, so cells that never play have none. It must not start by
    // itself, because Update decides when.
    VideoPlayer& player = object.AddComponent<VideoPlayer>();
    player.playOnAwake = false;
    player.isLooping = true;
    return &player;
}

bool TemplatePreview::OnScreen() const {
    const auto* cell = gameObject().GetComponent<RectTransform>();
    if (!cell || !gameObject().activeInHierarchy()) return false;
    const Rect shown = cell->ScreenRect();
    // Walks up from the cell: a fully transparent group hides it, and so does a mask whose area
    // does not overlap the cell. Touching edges give an overlap of width or height 0 and count as
    // hidden. With no mask above it, the cell counts as on screen.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
            group && group->alpha <= 0)
            return false;
        if (!object.GetComponent<RectMask2D>()) continue;
        const auto* viewport = object.GetComponent<RectTransform>();
        const Rect overlap = viewport ? viewport->ScreenRect().Intersect(shown) : shown;
        if (overlap.width <= 0 || overlap.height <= 0) return false;
    }
    return true;
}

void TemplatePreview::Update() {
    if (!data_ || file_.empty()) return;
    Failures& failures = world().Service<Failures>();
    if (failures.files.contains(file_)) return;
    RawImage* image = thumbnaiVideo.Get();
    if (!image) return;
    if (!OnScreen()) {
        // GetComponent is used instead of Player() so that a cell out of sight does not create a
        // player.
        if (VideoPlayer* player = image->gameObject().GetComponent<VideoPlayer>()) player->Pause();
        return;
    }
    VideoPlayer* player = Player();
    if (!player) return;
    if (!player->isPlaying()) {
        // A paused player still has its address, so it goes straight to Play; the file's existence
        // is checked only before the address is first set.
        if (player->url != file_) {
            if (!Files::Exists(file_)) return;  // still on its way
            player->url = file_;
        }
        player->Play();
        // A player not prepared directly after Play counts as failed. The file is noted before
        // Stop, and the check at the top then skips it in each cell of this world.
        if (!player->isPrepared()) {
            failures.files.insert(file_);
            Stop();
            return;
        }
    }
    // The thumbnail stays until a first frame exists, so the cell never shows an empty picture.
    if (player->framesShown() > 0 && player->texture()) Cover(*image, player->texture());
}

// The video's picture over the still thumbnail, cropped to its middle square like the thumbnail.
// A video frame is opaque, so the thumbnail under it is not drawn while it is covered.
void TemplatePreview::Cover(RawImage& image, const TexturePtr& frame) {
    image.texture = frame;
    image.uvRect = {0, 0, 1, 1};
    if (frame->width() > 0 && frame->height() > 0) {
        const float aspect =
            static_cast<float>(frame->width()) / static_cast<float>(frame->height());
        // A frame of 1920 by 1080 has aspect 1.78 and keeps the middle 0.5625 of its width,
        // starting at 0.21875. A frame of 540 by 1080 keeps the middle half of its height,
        // starting at 0.25. A square frame keeps the full area set above.
        if (aspect > 1) image.uvRect = {(1 - 1 / aspect) / 2, 0, 1 / aspect, 1};
        if (aspect < 1) image.uvRect = {0, (1 - aspect) / 2, 1, aspect};
    }
    image.SetEnabled(true);
    if (RawImage* still = thumbnail.Get()) still->SetEnabled(false);
}

bool TemplatePreview::playing() const {
    const RawImage* image = thumbnaiVideo.Get();
    const VideoPlayer* player = image ? image->gameObject().GetComponent<VideoPlayer>() : nullptr;
    // The image must be enabled too, so a player that runs but has no frame shown yet does not
    // count.
    return player && player->isPlaying() && image->enabled();
}

void TemplatePreview::OnDisable() {
    if (RawImage* image = thumbnaiVideo.Get())
        if (VideoPlayer* player = image->gameObject().GetComponent<VideoPlayer>()) player->Pause();
}

void TemplatePreview::Stop() {
    RawImage* image = thumbnaiVideo.Get();
    if (!image) return;
    if (VideoPlayer* player = image->gameObject().GetComponent<VideoPlayer>()) {
        player->Stop();
        // With the address cleared, the next start goes through the file check again, even for the
        // same video.
        player->url.clear();
    }
    image->texture = nullptr;
    image->SetEnabled(false);
    // Cover switched the thumbnail off, so it has to be switched on again here.
    if (RawImage* still = thumbnail.Get()) still->SetEnabled(true);
}

void TemplatePreview::RemapReferences(const CloneMap& map) {
    map.Remap(thumbnaiVideo);
    map.Remap(thumbnail);
}

}  // namespace sparvo
