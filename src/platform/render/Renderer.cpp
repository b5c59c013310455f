/*
 * Registers a renderer with its world's registry while it is enabled, and gives it a material of
 * its own on demand.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderRegistry.h"

namespace sparvo {

Material& Renderer::material() {
    if (!material_) {
        material_ = Material::Make(Shading::Plain);
    } else if (!ownMaterial_) {
        // Copied once; later calls return the same copy until SetSharedMaterial clears the flag.
        material_ = material_->Copy();
    }
    ownMaterial_ = true;
    return *material_;
}

void Renderer::OnEnable() {
    world().Service<RenderRegistry>().Add(*this);
}
void Renderer::OnDisable() {
    world().Service<RenderRegistry>().Remove(*this);
}

Vector3 Renderer::Center() const {
    return transform().position();
}

}  // namespace sparvo
