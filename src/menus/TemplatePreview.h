#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "catalog/ItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"

namespace sparvo {

class RawImage;
class World;
class VideoPlayer;

// The preview video of a grid cell's template: for a template with a video ("templateVideo" "1")
// shown to the video-list group, not started and not complete, it asks the loader for the video
// and plays it over the still thumbnail, looping, while the cell is on screen. A video that does
// not play leaves the still thumbnail.
class TemplatePreview : public Behaviour<TemplatePreview> {
public:
    static constexpr const char* kVideoGroupKey = "ab_0510_videolist";
    static constexpr const char* kVideoGroup = "ab_0510_videolist_b";

    Ref<RawImage> thumbnaiVideo;  // over the thumbnail; shown only while a video frame is in it
    Ref<RawImage> thumbnail;
    std::filesystem::path videoFolder;  // the loader's data folder when empty

    // The cell was given a record (or none).
    void Show(const ItemDataPtr& data);
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    bool playing() const;
    // Whether the template's video may play in a cell at all.
    static bool Wanted(const ItemData& data);
    // Where a template's downloaded video is kept.
    std::filesystem::path VideoPath(const std::string& picName) const;

private:
    // The files that did not play, so that each is tried and reported once.
    struct Failures {
        explicit Failures(World&) {}
        std::set<std::filesystem::path> files;
    };
    VideoPlayer* Player();
    bool OnScreen() const;
    void Cover(RawImage& image, const TexturePtr& frame);
    void Stop();

    ItemDataPtr data_;
    std::filesystem::path file_;
};

}  // namespace sparvo
