#pragma once

namespace sparvo {

// What the painting screen and the board camera ask of the particle brush.
class ParticleBrush {
public:
    virtual ~ParticleBrush() = default;

    // The brush takes touches over the finished board (from the replay on).
    virtual void ShowParticleBrush() {}
    virtual void HideParticleBrush() {}
    // Clears the trail: two fingers move the picture instead of painting.
    virtual void DestroyParticles() {}
};

}  // namespace sparvo
