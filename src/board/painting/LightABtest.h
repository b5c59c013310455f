#pragma once

#include "platform/engine/Component.h"

namespace sparvo {

// A light that tips its parent back by 60 degrees for the first looks that catch it from the
// side (MaoDingC and HeartG). A canvas draws its rectangles flat, so there the tip also shows as
// the parent's height foreshortened.
class LightABtest : public Behaviour<LightABtest> {
public:
    static constexpr float kTipDegrees = -60;

    void Start() override;
};

}  // namespace sparvo
