/*
 * Tests how gradients blend and how a particle system emits, ages and stops. The particle test
 * runs one system twice, first as a single burst that dies out, then as a looping stream, and its
 * expected counts follow from the time stepped so far.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

TEST(Gradients, KeysBlendAndCanBeRewritten) {
    Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    const Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5);
    auto keys = g.colorKeys();
    keys[1].color = Color(0, 1, 0);
    g.SetKeys(keys, {});
    EXPECT_NEAR(g.Evaluate(1).g, 1, 1e-6);
    EXPECT_NEAR(g.Evaluate(1).a, 0, 1e-6);
    // A time before the first key takes that key's colour, still red after the rewrite.
    EXPECT_NEAR(g.Evaluate(-1).r, 1, 1e-6);
}

TEST(Particles, BurstsLifetimeGravityAndSimulationSpace) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("sparkle");
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.bursts = {{0, 12}};
    ps.startLifetime = 0.5f;
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.simulationSpace = SimulationSpace::World;
    EXPECT_TRUE(ps.isPlaying());  // plays on awake
    w.Step(0.1);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_LT(ps.particles()[0].position.y, 0);  // falling
    // The emitter moves after the burst; particles simulated in world space must not be carried
    // along to x = 5.
    object.transform().SetLocalPosition({5, 0, 0});
    w.Step(0.1);
    EXPECT_NEAR(ps.particles()[0].position.x, 0, 0.5f);  // left where they were born
    w.StepFor(0.5, 0.1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());  // until its duration is over
    // About 1.1 seconds have now passed, so the system has ended as well as its particles.
    w.StepFor(0.4, 0.1);
    EXPECT_FALSE(ps.isAlive());

    ps.looping = true;
    ps.rateOverTime = 20;
    // Without this the burst of 12 would spoil the count of about 5 from the rate alone.
    ps.bursts.clear();
    ps.Play();
    w.StepFor(0.25, 0.05);
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    // Passing true also removes the living particles, so the count is 0 without another step.
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

}  // namespace
}  // namespace sparvo
