#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/RectTransform.h"

struct SDL_Texture;

namespace sparvo {

// Draws UI quads in screen pixels (from the bottom left) into the frame, inside the current clip.
class UIPainter {
public:
    explicit UIPainter(ScreenPass& pass) : pass_(pass) {}
    ~UIPainter();

    SDL_Renderer* device() const { return pass_.renderer; }
    // uv: left, top, right, bottom in texture fractions.
    void AddRect(SDL_Texture* texture, const Rect& screen, Color color, float u0 = 0, float v0 = 0,
                 float u1 = 1, float v1 = 1);
    // Any four corners (BL, BR, TR, TL) with their uvs.
    void AddQuad(SDL_Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                 Color color);

    void PushClip(const Rect& screen);
    void PopClip();
    const Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

private:
    void ApplyClip();
    ScreenPass& pass_;
    std::vector<Rect> clips_;
};

}  // namespace sparvo
