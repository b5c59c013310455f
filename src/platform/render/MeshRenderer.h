#pragma once

#include "platform/physics/Mesh.h"
#include "platform/render/Renderer.h"

namespace sparvo {

// Draws a mesh of vertex colors on its object's transform, multiplied by `color`.
class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
public:
    MeshPtr mesh;
    Color color = Color::White();

    void Draw(RenderPass& pass) override;
};

}  // namespace sparvo
