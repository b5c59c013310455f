#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class Image;
class ScrollRect;

// The palette's edge fades: each shows while more of the row lies beyond its edge of the view,
// so that a palette with more colors than fit shows that it scrolls.
class PaletteEdges : public Behaviour<PaletteEdges> {
public:
    Ref<ScrollRect> scroller;
    Ref<Image> left, right;
    float margin = 0;  // the row's own margin at either end, which needs no sign

    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    static void Show(Image* fade, float hidden);
};

}  // namespace sparvo
