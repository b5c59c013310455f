#include "platform/render/DrawCache.h"

#include <algorithm>
#include <limits>

namespace sparvo {

namespace {

constexpr size_t kStretchEntries = 256;
constexpr int kCapturesSkippedWhenUnused = 7;
constexpr uint64_t kPassesApart = 64;

}  // namespace

void DrawCache::Fit(const DrawOrder& order, uint32_t projection, uint32_t cullingMask,
                    uint64_t pass) {
    // A sprite counts its placements modulo 256, at most one a pass.
    const bool recent = pass - lastPass_ <= kPassesApart;
    lastPass_ = pass;
    if (recent && order.version() == orderVersion_ && projection == projection_ &&
        cullingMask == cullingMask_)
        return;
    // While the view moves every frame, nothing taken is used: after two such frames, take again
    // only now and then.
    const bool anyReused = std::any_of(stretches_.begin(), stretches_.end(),
                                       [](const Stretch& s) { return s.reused; });
    unusedFits_ = !stretches_.empty() && !anyReused ? unusedFits_ + 1 : 0;
    const int skip = unusedFits_ >= 2 ? kCapturesSkippedWhenUnused : 0;
    orderVersion_ = order.version();
    projection_ = projection;
    cullingMask_ = cullingMask;
    stretches_.clear();
    const std::vector<DrawOrder::Entry>& entries = order.entries();
    for (size_t first = 0; first < entries.size();) {
        size_t end = first + 1;
        const auto layer = [&](size_t i) { return DrawOrder::LayerOfGroup(entries[i].group); };
        while (end < entries.size() && layer(end) == layer(first) &&
               (end - first < kStretchEntries || entries[end].group == entries[end - 1].group))
            ++end;
        Stretch& s = stretches_.emplace_back();
        s.first = first;
        s.end = end;
        s.endsLayer = end == entries.size() || layer(end) != layer(first);
        s.capturesToSkip = skip;
        first = end;
    }
}

bool DrawCache::TakesGeometry(Stretch& stretch) {
    // Taken and changed before it was used: it is taken again only after a few frames.
    if (stretch.kept && !stretch.reused) stretch.capturesToSkip = kCapturesSkippedWhenUnused;
    if (stretch.capturesToSkip > 0) {
        --stretch.capturesToSkip;
        return false;
    }
    return true;
}

void DrawCache::NeverTake(Stretch& stretch) {
    stretch.capturesToSkip = std::numeric_limits<int>::max();
}

}  // namespace sparvo
