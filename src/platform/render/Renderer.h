#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

namespace sparvo {

class RenderPass;

// What draws something of a game object: sorted by sorting layer, then order in layer, then
// distance from the camera (far first).
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other) = default;

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayer(std::string_view name) { sortingLayerID_ = SortingLayers::IdOf(name); }
    const std::string& sortingLayerName() const { return SortingLayers::NameOf(sortingLayerID_); }

    // The shared material, or this renderer's own copy made on first use.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material) {
        material_ = std::move(material);
        ownMaterial_ = false;
    }
    Material& material();

    void OnEnable() override;
    void OnDisable() override;

    // Adds what it draws, seen through the pass's camera.
    virtual void Draw(RenderPass& pass) = 0;
    virtual Vector3 Center() const;
    // True when Draw would add nothing now, so that where it goes does not matter.
    virtual bool DrawsNothing() const { return false; }

private:
    friend class RenderRegistry;

    // Where the registry keeps this renderer while it is enabled; a copy starts unregistered.
    struct RegistrySlot {
        static constexpr uint32_t kNone = ~uint32_t{0};
        uint32_t index = kNone;
        RegistrySlot() = default;
        RegistrySlot(const RegistrySlot&) {}
        RegistrySlot& operator=(const RegistrySlot&) { return *this; }
    };

    // Laid out for the drawing walk: what it reads of a still renderer lies in the first line
    // after the Component's (with a sprite renderer's own first fields).
public:
    int sortingOrder = 0;

private:
    int sortingLayerID_ = 0;
    MaterialPtr material_;
    RegistrySlot registrySlot_;

public:
    bool visible = true;  // drawn when enabled, visible and on an active object

private:
    bool ownMaterial_ = false;
};

}  // namespace sparvo
