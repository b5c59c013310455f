#pragma once

#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sparvo {

enum class SimulationSpace { Local, World, Parent };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// Sprites born from the object's position that fly, fall and fade. A particle's place is kept in
// the simulation space: in Local space particles move with the object; in World space they stay
// where they were born; in Parent space they move with the object's parent.
class ParticleSystem : public Behaviour<ParticleSystem, Renderer> {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color = Color::White();
    };

    // Main
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSpeedSpread = 0;  // each particle's speed in [speed - spread, speed + spread]
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // Emission
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: directions within `shapeAngle` degrees of the object's up (+y); 180 is every way.
    float shapeAngle = 25;
    float shapeRadius = 0;
    // Color over lifetime
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    SpritePtr sprite;  // a round dot when none

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation by dt seconds (the frame does it by itself).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(RenderPass& pass) override;

private:
    Matrix4x4 SpaceToWorld() const;
    void SpawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace sparvo
