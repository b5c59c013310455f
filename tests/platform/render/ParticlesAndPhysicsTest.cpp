/*
 * Tests colour gradients, a particle system's life and physics queries, the last two in a headless
 * world. The particle test advances time in small steps and relies on the running total, so its
 * steps cannot be reordered. The physics test never steps the world: moving, disabling or scaling
 * a collider must show in the very next query.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Physics.h"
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
    // These keys are a local copy, so the edit reaches the gradient only through SetKeys.
    auto keys = g.colorKeys();
    keys[1].color = Color(0, 1, 0);
    g.SetKeys(keys, {});
    EXPECT_NEAR(g.Evaluate(1).g, 1, 1e-6);
    // The alpha list passed was empty, yet alpha at 1 is still the 0 of the earlier keys.
    EXPECT_NEAR(g.Evaluate(1).a, 0, 1e-6);
    EXPECT_NEAR(g.Evaluate(-1).r, 1, 1e-6);
}

TEST(Particles, BurstsLifetimeGravityAndSimulationSpace) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("sparkle");
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.bursts = {{0, 12}};
    ps.startLifetime = 0.5f;
    // With no starting speed, gravity alone accounts for the fall checked below.
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.simulationSpace = SimulationSpace::World;
    EXPECT_TRUE(ps.isPlaying());  // plays on awake
    w.Step(0.1);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_LT(ps.particles()[0].position.y, 0);  // falling
    object.transform().SetLocalPosition({5, 0, 0});
    w.Step(0.1);
    EXPECT_NEAR(ps.particles()[0].position.x, 0, 0.5f);  // left where they were born
    // This brings the total to 0.7 seconds, past the 0.5 second lifetime, and with a rate of 0
    // nothing replaces the burst.
    w.StepFor(0.5, 0.1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());  // until its duration is over
    w.StepFor(0.4, 0.1);
    EXPECT_FALSE(ps.isAlive());

    ps.looping = true;
    ps.rateOverTime = 20;
    ps.bursts.clear();
    ps.Play();
    w.StepFor(0.25, 0.05);
    // 20 a second for 0.25 seconds gives 5, and none has reached its lifetime yet; the margin of 1
    // allows for step rounding.
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(PhysicsQueries, RaysMeetTheNearestColliderAndBackFacesOnlyWhenAsked) {
    HeadlessWorld w;
    GameObject& near = w->CreateObject("near");
    near.transform().SetLocalPosition({0, 0, 1});
    near.AddComponent<BoxCollider>();
    GameObject& far = w->CreateObject("far");
    far.transform().SetLocalPosition({0, 0, 5});
    far.AddComponent<SphereCollider>().radius = 1;
    GameObject& plane = w->CreateObject("plane");
    auto& mesh = plane.AddComponent<MeshCollider>();
    mesh.mesh = std::make_shared<Mesh>();
    // In this order the corners give a normal along +z, so the triangle faces away from a ray
    // travelling towards +z.
    mesh.mesh->vertices = {{-1, -1, 10}, {1, -1, 10}, {0, 1, 10}};
    mesh.mesh->triangles = {0, 1, 2};

    Physics& physics = w->Service<Physics>();
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    auto hit = physics.Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near);
    // The unit box at z = 1 has its near face at 0.5, which is 10.5 from the ray's start at -10.
    EXPECT_NEAR(hit->distance, 10.5f, 1e-4);
    EXPECT_EQ(physics.RaycastAll(ray).size(), 2u);  // the triangle faces away from this ray
    EXPECT_EQ(physics.RaycastAll(ray, 1000, true).size(), 3u);
    const Ray back{{0, 0, 20}, {0, 0, -1}};
    // Coming from z = 20, the ray meets the triangle's front at z = 10 before the sphere and the
    // box.
    EXPECT_EQ(&physics.Raycast(back)->collider->gameObject(), &plane);

    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(&physics.Raycast(ray)->collider->gameObject(), &far);
    EXPECT_EQ(physics.OverlapPoint({0, 0.5f, 5}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPoint({0, 3, 5}).empty());
    far.transform().SetLocalScale({2, 2, 2});
    // The scale doubles the radius of 1, so the bounds are 4 wide.
    const Bounds b = far.GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-5);
    EXPECT_EQ(physics.OverlapBounds({{1.5f, 1.5f, 4}, {3, 3, 6}}).size(), 1u);
}

}  // namespace
}  // namespace sparvo
