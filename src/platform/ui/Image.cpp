/*
 * Turns image settings into textured quads for the painter: one for a plain or straight fill, up
 * to nine for a sliced sprite, or a fan for a radial fill. Paint settles the tint, the texture,
 * the sprite's part of it and the fitted rectangle, then draws or hands these to the sliced or
 * radial painter. Screen rectangles grow upwards from y while v grows downwards, so a bottom edge
 * always goes with the larger v.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UiPlacement.h"

namespace sparvo {

namespace {

TexturePtr WhitePixel() {
    static TexturePtr white = Texture::Solid(2, 2, Color::White());
    return white;
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->sizeDelta = {sprite->width, sprite->height};
    // With both anchors at one point the rectangle no longer stretches with its parent, so
    // sizeDelta alone gives its size.
    rt->anchorMax = rt->anchorMin;
}

void Image::Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) {
    const RectTransform* rt = at.rectTransform;
    if (!rt) return;
    Rect r = at.ScreenRect();
    const Color c = color.WithAlpha(color.a * groupAlpha);
    // Over plain white the tint shows as it is, which makes an image without a sprite a coloured
    // rectangle.
    const TexturePtr& texture = sprite && sprite->texture ? sprite->texture : WhitePixel();
    SDL_Texture* device = texture->DeviceTexture(painter.device());
    if (!device) return;
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite && sprite->texture) {
        u0 = sprite->x / tw;
        v0 = sprite->y / th;
        u1 = (sprite->x + sprite->width) / tw;
        v1 = (sprite->y + sprite->height) / th;
    }
    if (preserveAspect && sprite && sprite->height > 0 && r.height > 0) {
        const float aspect = sprite->width / sprite->height;
        // The side with room to spare shrinks and the pivot shares out the rest. A 200 by 100
        // sprite in a 400 by 100 rectangle has aspect 2 against 4, so it becomes 200 wide, and a
        // pivot of 0.5 leaves 100 on each side.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) * rt->pivot.x, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * rt->pivot.y, r.width, h};
        }
    }
    if (type == Type::Sliced && sprite) {
        PaintSliced(painter, device, r, c, at.canvasScale);
        return;
    }
    if (type == Type::Filled) {
        const float f = Mathf::Clamp01(fillAmount);
        if (fillMethod == FillMethod::Radial360) {
            PaintRadial(painter, device, r, c);
            return;
        }
        if (fillMethod == FillMethod::Horizontal) {
            r.width *= f;
            // The texture range shrinks with the rectangle, so the picture is cut off and not
            // squeezed: 0.25 shows its left quarter.
            u1 = u0 + (u1 - u0) * f;
        } else {
            r.height *= f;
            // The rectangle keeps its bottom edge, so v1 stays and the top edge moves, and the
            // fill rises from below.
            v0 = v1 - (v1 - v0) * f;
        }
    }
    painter.AddRect(device, r, c, u0, v0, u1, v1);
}

void Image::PaintSliced(UIPainter& painter, SDL_Texture* device, const Rect& r, Color c,
                        float scale) {
    const Sprite& s = *sprite;
    const float tw = static_cast<float>(s.texture->width()),
                th = static_cast<float>(s.texture->height());
    // Borders in screen pixels, shrunk together when the rectangle is smaller than they are.
    float left = s.borderLeft * scale, right = s.borderRight * scale;
    float bottom = s.borderBottom * scale, top = s.borderTop * scale;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, leaving no middle
    // column. The texture coordinates are not shrunk, so the whole border is still drawn, only
    // smaller. The check for a positive sum avoids dividing by zero.
    const float shrinkX = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    const float shrinkY =
        bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    left *= shrinkX;
    right *= shrinkX;
    bottom *= shrinkY;
    top *= shrinkY;
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {s.x / tw, (s.x + s.borderLeft) / tw, (s.x + s.width - s.borderRight) / tw,
                         (s.x + s.width) / tw};
    // v runs from the top of the texture; ys from the bottom of the screen.
    const float vs[4] = {(s.y + s.height) / th, (s.y + s.height - s.borderBottom) / th,
                         (s.y + s.borderTop) / th, s.y / th};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A zero border or a squeezed-out middle leaves cells without area.
            if (cell.width <= 0 || cell.height <= 0) continue;
            painter.AddRect(device, cell, c, us[i], vs[j + 1], us[i + 1], vs[j]);
        }
    }
}

void Image::PaintRadial(UIPainter& painter, SDL_Texture* device, const Rect& r, Color c) {
    // A fan from the centre, starting at the top and turning clockwise (or not) by the amount.
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    // A full turn takes 64 slices and a quarter turn 16, so no slice spans more than 1/64 of a
    // turn.
    const int segments = std::max(1, static_cast<int>(std::ceil(amount * 64)));
    const Vector2 center = r.center();
    const auto pointAt = [&](float turn) {
        // Half of pi points straight up, and subtracting turns clockwise: a quarter turn gives
        // angle 0, the middle of the right edge.
        const float angle = Mathf::kPi / 2 + (fillClockwise ? -1 : 1) * turn * 2 * Mathf::kPi;
        // The ray from the centre to the rectangle's edge.
        const float dx = std::cos(angle), dy = std::sin(angle);
        // These are the distances along the ray to the vertical and horizontal sides, and the
        // nearer one is the edge. A ray almost parallel to a pair of sides gets a huge distance in
        // place of a division by nearly zero.
        const float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
        const float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
        const float k = std::min(sx, sy);
        return Vector2{center.x + dx * k, center.y + dy * k};
    };
    const auto uvOf = [&](Vector2 p) {
        return Vector2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height};
    };
    for (int i = 0; i < segments; ++i) {
        const Vector2 a = pointAt(amount * static_cast<float>(i) / static_cast<float>(segments));
        const Vector2 b =
            pointAt(amount * static_cast<float>(i + 1) / static_cast<float>(segments));
        // The painter takes four corners, so each triangle repeats its last one.
        const Vector2 corners[4] = {center, a, b, b};
        const Vector2 uvs[4] = {uvOf(center), uvOf(a), uvOf(b), uvOf(b)};
        painter.AddQuad(device, corners, uvs, c);
    }
}

void RawImage::Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) {
    if (!at.rectTransform || !texture) return;
    SDL_Texture* device = texture->DeviceTexture(painter.device());
    if (!device) return;
    // uvRect counts from the bottom, so its top edge becomes the smaller v: the lower half, {0, 0,
    // 1, 0.5}, is drawn with v from 0.5 to 1.
    painter.AddRect(device, at.ScreenRect(), color.WithAlpha(color.a * groupAlpha), uvRect.x,
                    1 - (uvRect.y + uvRect.height), uvRect.x + uvRect.width, 1 - uvRect.y);
}

}  // namespace sparvo
