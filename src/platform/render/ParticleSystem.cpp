/*
 * Spawns, moves and draws particles as camera-facing quads. Update passes the frame's time to
 * Simulate, which turns it into bursts and a steady rate of SpawnOne calls, then moves the
 * particles and removes the expired ones. Draw reads the same list and uses SpaceToWorld to carry
 * positions out of the simulation space.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Disc.h"
#include "platform/render/RenderPass.h"

namespace sparvo {

namespace {

SpritePtr RoundDot() {
    // Built on first use and then shared by the systems that have no sprite.
    static SpritePtr dot = Sprite::Whole(Texture::FromImage(MakeDisc(32), "particle"), 32);
    return dot;
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play while playing does not start the emission over. After a stop it does, and
    // particles still alive are kept.
    if (!playing_) {
        time_ = 0;
        nextBurst_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

Matrix4x4 ParticleSystem::SpaceToWorld() const {
    switch (simulationSpace) {
        case SimulationSpace::Local:
            return transform().localToWorldMatrix();
        case SimulationSpace::Parent:
            return transform().parent() ? transform().parent()->localToWorldMatrix()
                                        : Matrix4x4::Identity();
        case SimulationSpace::World:
            return Matrix4x4::Identity();
    }
    return Matrix4x4::Identity();
}

void ParticleSystem::SpawnOne() {
    // At the limit a new particle is dropped, not put off until there is room.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A direction within the cone around the object's up, and a start point on its disc.
    const float tilt = Random::Range(0.0f, shapeAngle) * Mathf::kDeg2Rad;
    const float turn = Random::Range(0.0f, 2 * Mathf::kPi);
    // A unit vector: tilt 0 gives (0, 1, 0), straight up, and a tilt of 180 degrees points
    // straight down.
    Vector3 direction{std::sin(tilt) * std::cos(turn), std::cos(tilt),
                      std::sin(tilt) * std::sin(turn)};
    const Vector2 disc = Random::InsideUnitCircle() * shapeRadius;
    Vector3 origin{disc.x, 0, disc.y};
    if (simulationSpace != SimulationSpace::Local) {
        // Born at the object's place, in the space they are kept in.
        const Matrix4x4 toSpace = SpaceToWorld().Inverse() * transform().localToWorldMatrix();
        origin = toSpace.MultiplyPoint3x4(origin);
        // Normalized so that the object's scale does not change the start speed.
        direction = toSpace.MultiplyVector(direction).Normalized();
    }
    Particle p;
    p.position = origin;
    p.velocity =
        direction * Random::Range(startSpeed - startSpeedSpread, startSpeed + startSpeedSpread);
    // The floor keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        const float before = time_;
        time_ += dt;
        // One cursor walks the bursts in list order, so they must be sorted by time: one that is
        // not yet due holds back those after it.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) {
            if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
        }
        // The fraction of a particle is carried over. At rate 10 and dt 0.016 each step adds 0.16,
        // so the seventh reaches 1.12, emits one and leaves 0.12.
        emitDebt_ += rateOverTime * dt;
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
        if (time_ >= duration) {
            if (looping) {
                // The time past the end carries into the next round: 1.02 with a duration of 1
                // becomes 0.02. The lower bound avoids fmod by zero, which gives NaN.
                time_ = std::fmod(time_, std::max(duration, 0.001f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Outside the playing_ test, so particles already born fly on and expire after a stop. Those
    // spawned above also move by the full dt in this step.
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
    Simulate(world().time().deltaTime());
}

void ParticleSystem::Draw(RenderPass& pass) {
    if (particles_.empty()) return;
    const SpritePtr& s = sprite ? sprite : RoundDot();
    SDL_Texture* texture = s->texture ? s->texture->DeviceTexture(pass.device()) : nullptr;
    if (!texture) return;
    const Matrix4x4 toWorld = SpaceToWorld();
    const Transform& cam = pass.camera().transform();
    // Particles face the camera.
    const Vector3 right = cam.rotation() * Vector3{1, 0, 0};
    const Vector3 up = cam.rotation() * Vector3{0, 1, 0};
    const float tw = static_cast<float>(s->texture->width()),
                th = static_cast<float>(s->texture->height());
    // Bottom left, bottom right, top right, top left, the same order as `corners` below. The
    // texture's y grows downwards, so the bottom corners take y + height.
    const Vector2 uvs[4] = {{s->x / tw, (s->y + s->height) / th},
                            {(s->x + s->width) / tw, (s->y + s->height) / th},
                            {(s->x + s->width) / tw, s->y / th},
                            {s->x / tw, s->y / th}};
    const BlendMode blend = sharedMaterial() && sharedMaterial()->shading() == Shading::Additive
                                ? BlendMode::Additive
                                : BlendMode::Alpha;
    for (const Particle& p : particles_) {
        const Vector3 center = toWorld.MultiplyPoint3x4(p.position);
        const float half = p.size * 0.5f;
        const Vector3 corners[4] = {
            center - right * half - up * half, center + right * half - up * half,
            center + right * half + up * half, center - right * half + up * half};
        Color color = p.color;
        if (colorOverLifetimeEnabled)
            color = color * colorOverLifetime.Evaluate(p.age / p.lifetime);
        // Corners are already in world space here, so the object's scale moves particle centers
        // but does not change the size of the quads.
        pass.AddWorldQuad(texture, blend, corners, uvs, color);
    }
}

}  // namespace sparvo
