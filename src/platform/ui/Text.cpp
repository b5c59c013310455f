/*
 * Draws a text as a texture from the shared cache, placed in its rectangle by alignment. Paint
 * renders at the unscaled pixel size and stretches the result, while PreferredSize measures the
 * same kind of texture and converts it back to canvas units.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UiPlacement.h"

namespace sparvo {

namespace {

int Column(Text::Anchor a) {
    // Relies on the order of Anchor, three columns to a row: MiddleRight is 5, so column 2 and row
    // 1.
    return static_cast<int>(a) % 3;
}
int Row(Text::Anchor a) {
    return static_cast<int>(a) / 3;
}

TextAlign AlignOf(Text::Anchor a) {
    return Column(a) == 0 ? TextAlign::Left : Column(a) == 1 ? TextAlign::Center : TextAlign::Right;
}

float ScaleOf(const Graphic& g) {
    const RectTransform* rt = g.rectTransform();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1;
}

}  // namespace

void Text::Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) {
    if (!at.rectTransform || text.empty()) return;
    const Rect r = at.ScreenRect();
    // Drawn at the screen's pixel size for the unscaled rectangle; scales of the element and
    // its parents (a pop-in) stretch the drawn text instead of drawing it anew each frame.
    const float canvasScale = at.canvasScale;
    const Vector2 unscaled = at.size() * canvasScale;
    // An element 200 pixels wide unscaled but shown at 100 gives 0.5. This one factor, taken from
    // the width, scales the texture's height too.
    const float k = unscaled.x > 0 ? r.width / unscaled.x : 1;
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale)));
    // 0 stands for no wrapping. The width is the unscaled one, so line breaks stay the same while
    // the element is being scaled.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(unscaled.x)) : 0;
    TexturePtr texture = TextCache::Shared().Render(text, pixelSize, wrapWidth, AlignOf(alignment));
    if (!texture) return;
    SDL_Texture* device = texture->DeviceTexture(painter.device());
    if (!device) return;
    const float w = static_cast<float>(texture->width()) * k;
    const float h = static_cast<float>(texture->height()) * k;
    const float x = Column(alignment) == 0   ? r.x
                    : Column(alignment) == 1 ? r.x + (r.width - w) / 2
                                             : r.x + r.width - w;
    // y grows upwards, so the upper row sits at the rectangle's top edge less the text's height.
    const float y = Row(alignment) == 0   ? r.y + r.height - h
                    : Row(alignment) == 1 ? r.y + (r.height - h) / 2
                                          : r.y;
    painter.AddRect(device, {std::round(x), std::round(y), w, h},
                    color.WithAlpha(color.a * groupAlpha));
}

Vector2 Text::PreferredSize() const {
    const float s = ScaleOf(*this);
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * s)));
    // No wrap width is passed, so only explicit breaks split the lines and the result can be wider
    // than the rectangle.
    TexturePtr texture = TextCache::Shared().Render(text, pixelSize);
    if (!texture) return {};
    return {static_cast<float>(texture->width()) / s, static_cast<float>(texture->height()) / s};
}

}  // namespace sparvo
