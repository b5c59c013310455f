#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

// Scene decoration: scatters the sprites under it a little when it starts.
class SequinController : public Behaviour<SequinController> {
public:
    std::vector<Renderer*> renderers;
    float randRotate = 5;
    float randXY = 3;
    float randZ = 0.1f;

    void Start() override;
};

}  // namespace sparvo
