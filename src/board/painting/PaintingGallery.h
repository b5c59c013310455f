#pragma once

#include <string>

namespace sparvo {

class CanvasGroup;

// What the painting screen asks of the gallery: its transition cover, its current source and
// its template list's refresh and its preview videos.
class PaintingGallery {
public:
    virtual ~PaintingGallery() = default;

    virtual CanvasGroup* Translation() const { return nullptr; }
    virtual std::string MenuSource() const { return {}; }
    virtual void RefreshItems() {}
    virtual void StartPreviewVideos() {}
};

}  // namespace sparvo
