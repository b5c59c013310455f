#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace sparvo {

// A sprite in a rectangle: stretched, sliced by its borders, or filled part of the way.
class Image : public Behaviour<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;  // a plain white rectangle when none
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    void Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) override;

private:
    void PaintSliced(UIPainter& painter, SDL_Texture* texture, const Rect& r, Color c, float scale);
    void PaintRadial(UIPainter& painter, SDL_Texture* texture, const Rect& r, Color c);
};

// A whole texture (or a part of it) in a rectangle.
class RawImage : public Behaviour<RawImage, Graphic> {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};  // x, y from the bottom left, in fractions
    void Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) override;
};

}  // namespace sparvo
