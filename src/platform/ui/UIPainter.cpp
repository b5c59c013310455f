/*
 * Turns UI rectangles and quads measured from the bottom left into vertices for the pass's draw
 * list, flipping y on the way. PushClip and PopClip keep a stack of rectangles, each already cut
 * to the one below it, and ApplyClip hands the top one to the list after every change.
 */
#include "platform/ui/UIPainter.h"

#include <cmath>

namespace sparvo {

UIPainter::~UIPainter() {
    // Pushes left without a pop would otherwise leave their clip set after this painter is gone.
    if (!clips_.empty()) pass_.list.FlushAndClip(pass_.renderer, nullptr);
}

void UIPainter::AddRect(SDL_Texture* texture, const Rect& r, Color color, float u0, float v0,
                        float u1, float v1) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    AddQuad(texture, corners, uvs, color);
}

void UIPainter::AddQuad(SDL_Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                        Color color) {
    if (color.a <= 0) return;
    DrawVertex v[4];
    const float h = static_cast<float>(pass_.height);
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, h - corners[i].y}, color, uvs[i]};
    pass_.list.AddQuad(texture, BlendMode::Alpha, v);
}

void UIPainter::PushClip(const Rect& screen) {
    clips_.push_back(clips_.empty() ? screen : clips_.back().Intersect(screen));
    ApplyClip();
}

void UIPainter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void UIPainter::ApplyClip() {
    if (clips_.empty()) {
        pass_.list.FlushAndClip(pass_.renderer, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // In a pass 600 high, a clip at y 10 with height 20 gets its top at 570.
    const PixelRect rect{static_cast<int>(std::floor(c.x)),
                         static_cast<int>(std::floor(static_cast<float>(pass_.height) - c.y - c.height)),
                         static_cast<int>(std::ceil(c.width)),
                         static_cast<int>(std::ceil(c.height))};
    pass_.list.FlushAndClip(pass_.renderer, &rect);
}

}  // namespace sparvo
