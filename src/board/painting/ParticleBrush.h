#pragma once

namespace sparvo {

// What the painting screen and the board camera ask of the particle brush.
class ParticleBrush {
public:
    virtual ~ParticleBrush() = default;

    virtual void HideParticleBrush() {}
    // Clears the trail: two fingers move the picture instead of painting.
    virtual void DestroyParticles() {}
};

}  // namespace sparvo
