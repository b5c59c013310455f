#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace sparvo {

// A picture chosen for the device: the tablet one from a 6.5-inch diagonal up, else the phone one.
class Banner : public Behaviour<Banner> {
public:
    SpritePtr phone;
    SpritePtr pad;
    Ref<Image> banner;

    void Start() override { SetBanner(); }
    void SetBanner();
    static float DiagonalInches(int width, int height, float dpi);
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
