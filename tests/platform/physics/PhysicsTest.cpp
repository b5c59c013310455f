#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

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
    mesh.mesh->vertices = {{-1, -1, 10}, {1, -1, 10}, {0, 1, 10}};
    mesh.mesh->triangles = {0, 1, 2};

    Physics& physics = w->Service<Physics>();
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    auto hit = physics.Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near);
    EXPECT_NEAR(hit->distance, 10.5f, 1e-4);
    EXPECT_EQ(physics.RaycastAll(ray).size(), 2u);  // the triangle faces away from this ray
    EXPECT_EQ(physics.RaycastAll(ray, 1000, true).size(), 3u);
    const Ray back{{0, 0, 20}, {0, 0, -1}};
    EXPECT_EQ(&physics.Raycast(back)->collider->gameObject(), &plane);

    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(&physics.Raycast(ray)->collider->gameObject(), &far);
    EXPECT_EQ(physics.OverlapPoint({0, 0.5f, 5}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPoint({0, 3, 5}).empty());
    far.transform().SetLocalScale({2, 2, 2});
    const Bounds b = far.GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-5);
    EXPECT_EQ(physics.OverlapBounds({{1.5f, 1.5f, 4}, {3, 3, 6}}).size(), 1u);
}

}  // namespace
}  // namespace sparvo
