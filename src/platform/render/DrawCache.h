#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

// What a stretch's renderer was when its geometry was taken.
struct DrawCacheSeen {
    SpriteRenderer::DrawnLook look;
    bool shown = false;
};

// A stretch of the drawing order and the geometry it added when it was last drawn.
struct DrawCacheStretch {
    size_t first = 0, end = 0;  // entries of the order
    bool endsLayer = false;
    bool kept = false;    // its geometry below is what drawing it added
    bool reused = false;  // added again since it was taken
    int capturesToSkip = 0;
    int drawn = 0;                    // renderers shown
    std::vector<DrawCacheSeen> seen;  // by entry
    DrawList::Piece piece;
    std::vector<RenderPass::OverlayQuad> overlays;
    std::vector<RenderPass::UsedTexture> textures;
    // At the end of a sorting layer: the overlays of the whole layer as they were sent, when
    // every stretch of the layer was kept.
    bool overlaysKept = false;
    DrawList::Piece sentOverlays;
};

// What one camera's pass drew last, in stretches of the drawing order (whole sorting orders,
// never across a sorting layer): a stretch of sprites that all look and sit as they did, seen
// through the same view with the same textures, is added again as it was instead of drawn anew.
class DrawCache {
public:
    using Stretch = DrawCacheStretch;

    // Cuts the order into new stretches when it, the view or the culling mask changed, or when
    // the device drew many other passes since this one (`pass` counts the device's passes).
    void Fit(const DrawOrder& order, uint32_t projection, uint32_t cullingMask, uint64_t pass);
    std::vector<Stretch>& stretches() { return stretches_; }

    // After a stretch is drawn: whether to take its geometry this time. A stretch that changes
    // every frame is only taken every few frames, so that it costs little.
    static bool TakesGeometry(Stretch& stretch);
    // A stretch with a renderer whose looks are not followed: drawn anew every frame.
    static void NeverTake(Stretch& stretch);

private:
    std::vector<Stretch> stretches_;
    uint64_t orderVersion_ = 0;
    uint32_t projection_ = 0;
    uint32_t cullingMask_ = 0;
    uint64_t lastPass_ = 0;
    int unusedFits_ = 0;  // the last fits in a row whose stretches were not added again
};

}  // namespace sparvo
