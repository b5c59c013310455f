/*
 * Checks physics queries on a small scene whose distances can be worked out by hand, then checks
 * MeshCollider at length. For the mesh, PlainRaycast tests every triangle with no preparation and
 * serves as the reference; ExpectSameAnswers sends the rays of RaysAcross through both and demands
 * the same hits. The collider is moved, scaled and given other geometry between rounds, so
 * anything it keeps from an earlier round must be brought up to date by the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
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
    // Counter-clockwise seen from +z, so this is the side that faces the second ray, which comes
    // from z = 20; the first ray, going toward +z, meets the back.
    mesh.mesh->vertices = {{-1, -1, 10}, {1, -1, 10}, {0, 1, 10}};
    mesh.mesh->triangles = {0, 1, 2};

    Physics& physics = w->Service<Physics>();
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    auto hit = physics.Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near);
    // From z = -10 to the front of the unit box centred at z = 1: 0.5 + 10 = 10.5.
    EXPECT_NEAR(hit->distance, 10.5f, 1e-4);
    EXPECT_EQ(physics.RaycastAll(ray).size(), 2u);  // the triangle faces away from this ray
    EXPECT_EQ(physics.RaycastAll(ray, 1000, true).size(), 3u);
    const Ray back{{0, 0, 20}, {0, 0, -1}};
    EXPECT_EQ(&physics.Raycast(back)->collider->gameObject(), &plane);

    // A disabled collider drops out of queries at once, with no step of the world between.
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(&physics.Raycast(ray)->collider->gameObject(), &far);
    EXPECT_EQ(physics.OverlapPoint({0, 0.5f, 5}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPoint({0, 3, 5}).empty());
    // Radius 1 under a scale of 2 reaches 2 from the centre, hence the size of 4.
    far.transform().SetLocalScale({2, 2, 2});
    const Bounds b = far.GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-5);
    // The sphere's bounds run from -2 to 2 in x and y and overlap this box, although the box's
    // nearest point to the centre, (1.5, 1.5, 5), is about 2.12 away and outside the sphere. The
    // query goes by bounds, not by exact shape.
    EXPECT_EQ(physics.OverlapBounds({{1.5f, 1.5f, 4}, {3, 3, 6}}).size(), 1u);
}

}  // namespace
}  // namespace sparvo

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// The ray test done the plain way: every triangle's corners placed in the world for every ray.
std::optional<float> PlainRaycast(const Mesh& mesh, const Transform& transform, const Ray& ray,
                                  float maxDistance, bool hitBackFaces) {
    std::optional<float> best;
    // The condition skips a last group of fewer than three indices and copes with an empty list.
    // Indices are not checked against the vertices, so the mesh passed in must be sound.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3 a = transform.TransformPoint(mesh.vertices[mesh.triangles[i]]);
        const Vector3 e1 = transform.TransformPoint(mesh.vertices[mesh.triangles[i + 1]]) - a;
        const Vector3 e2 = transform.TransformPoint(mesh.vertices[mesh.triangles[i + 2]]) - a;
        const Vector3 p = Vector3::Cross(ray.direction, e2);
        const float det = Vector3::Dot(e1, p);
        // det is near zero when the ray runs along the triangle's plane or the triangle has no
        // area, and dividing by it would be meaningless. Its sign tells the side: negative means
        // the ray meets the back.
        if (std::fabs(det) < 1e-12f || (det < 0 && !hitBackFaces)) continue;
        const Vector3 s = ray.origin - a;
        // u and v are the hit's weights along the two edges, and t counts lengths of the
        // direction, so t is a distance because the rays are normalized. The bounds below include
        // zero and one, so a ray through an edge or a corner counts as a hit.
        const float u = Vector3::Dot(s, p) / det;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(ray.direction, q) / det;
        const float t = Vector3::Dot(e2, q) / det;
        if (u >= 0 && u <= 1 && v >= 0 && u + v <= 1 && t >= 0 && t <= maxDistance &&
            (!best || t < *best))
            best = t;
    }
    return best;
}

// A flat grid of triangles in the plane z = 0, as the drawing importer makes them, with a few
// bent out of the plane so that rays meet the mesh from every side.
MeshPtr WavyGrid(int cells) {
    auto mesh = std::make_shared<Mesh>();
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            // Raises the vertices where 7x + 3y divides by 5: x = 0, 5, 10 in row 0, then 1, 6, 11
            // in row 1, so the bumps shift from row to row.
            const float z = (x * 7 + y * 3) % 5 == 0 ? 0.3f : 0;
            mesh->vertices.push_back({static_cast<float>(x) / static_cast<float>(cells) - 0.5f,
                                      static_cast<float>(y) / static_cast<float>(cells) - 0.5f, z});
        }
    }
    // Vertices lie row by row, cells + 1 to a row: with 12 cells, at(0, 1) is 13.
    const auto at = [cells](int x, int y) { return static_cast<uint32_t>(y * (cells + 1) + x); };
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            // Two triangles to a cell, sharing the diagonal and wound the same way, so that the
            // whole grid has one front side.
            mesh->triangles.insert(mesh->triangles.end(), {at(x, y), at(x + 1, y), at(x, y + 1)});
            mesh->triangles.insert(mesh->triangles.end(),
                                   {at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
        }
    }
    return mesh;
}

// Rays toward the mesh from both sides and at slants, some through grid corners and edges.
std::vector<Ray> RaysAcross(const Vector3& centre, int count) {
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        // The range goes past the grid's half width of 0.5, so some rays miss on purpose.
        const float x = Random::Range(-0.7f, 0.7f), y = Random::Range(-0.7f, 0.7f);
        const Vector3 target =
            centre + (i % 4 == 0 ? Vector3{std::round(x * 8) / 8, std::round(y * 8) / 8, 0}
                                 : Vector3{x, y, Random::Range(-0.2f, 0.4f)});
        const float side = i % 3 == 0 ? 1.0f : -1.0f;
        // Even rays run straight along z, and these include every fourth one, whose target is
        // rounded to eighths to land on grid lines.
        const float slant = i % 2 == 0 ? 0.0f : 0.5f;
        const Vector3 origin =
            target + Vector3{Random::Range(-slant, slant), Random::Range(-slant, slant), 4 * side};
        rays.push_back({origin, (target - origin).Normalized()});
    }
    return rays;
}

void ExpectSameAnswers(const MeshCollider& collider, int rays, const char* when) {
    SCOPED_TRACE(when);
    int hits = 0;
    for (const Ray& ray : RaysAcross(collider.transform().position(), rays)) {
        // The origins lie 4 units from their targets along z, so 100 never cuts a hit off while
        // 4.1 does for some. On the untouched grid, a straight ray aimed 0.4 above the plane from
        // +z meets z = 0 at 4.4 and must be refused.
        for (const auto& [maxDistance, backFaces] :
             {std::pair{100.0f, false}, std::pair{100.0f, true}, std::pair{4.1f, true}}) {
            const auto expected =
                PlainRaycast(*collider.mesh, collider.transform(), ray, maxDistance, backFaces);
            const auto got = collider.Raycast(ray, maxDistance, backFaces);
            // Stops this round at the first mismatch, which also keeps the comparison below from
            // reading an empty answer.
            ASSERT_EQ(got.has_value(), expected.has_value())
                << "ray from " << ray.origin.x << "," << ray.origin.y << "," << ray.origin.z;
            if (got) {
                EXPECT_FLOAT_EQ(*got, *expected);
            }
            hits += got.has_value();
        }
    }
    // Three queries go out for each ray, so with 120 rays this asks for more than 60 hits out of
    // 360.
    EXPECT_GT(hits, rays / 2);  // the rays do meet the mesh: the check is not empty
}

TEST(MeshColliders, AnswerAsThePlainTestWhereverTheObjectOrItsMeshGoes) {
    HeadlessWorld w(7);
    GameObject& parent = w->CreateObject("parent");
    GameObject& object = w->CreateObject("object");
    object.transform().SetParent(&parent.transform());
    auto& collider = object.AddComponent<MeshCollider>();
    collider.mesh = WavyGrid(12);
    ExpectSameAnswers(collider, 120, "as made");
    const Bounds flat = collider.bounds();
    EXPECT_NEAR(flat.min.x, -0.5f, 1e-6);
    EXPECT_NEAR(flat.max.z, 0.3f, 1e-6);

    // From here to the replaced triangles the collider is told nothing: it must notice by itself
    // that its own placement, its parent's or its mesh has changed.
    object.transform().SetLocalPosition({0.4f, -0.2f, 1});
    object.transform().SetLocalEulerAngles({20, 35, 10});
    ExpectSameAnswers(collider, 120, "moved and turned");
    parent.transform().SetLocalScale({2, 1.5f, 1});
    ExpectSameAnswers(collider, 120, "its parent scaled");
    EXPECT_GT(collider.bounds().size().x, flat.size().x * 1.5f);

    collider.mesh = WavyGrid(5);
    ExpectSameAnswers(collider, 80, "another mesh");
    // 64 vertices take the place of 36 while the old triangles stay. Their indices end at 35, so
    // they remain valid but now join other points.
    collider.mesh->vertices = WavyGrid(7)->vertices;  // more of them: the grid's first rows
    ExpectSameAnswers(collider, 80, "the mesh's vertices replaced");
    collider.mesh->triangles = WavyGrid(7)->triangles;
    ExpectSameAnswers(collider, 80, "the mesh's triangles replaced");
    for (Vector3& v : collider.mesh->vertices) v.z = -v.z;
    // Writing into the existing vertices leaves the vector the same size and in the same place, so
    // this kind of change has to be announced.
    collider.MeshChanged();
    ExpectSameAnswers(collider, 80, "the mesh's vertices changed in place");
}

TEST(MeshColliders, LeaveOutTrianglesThatNameMissingVerticesOrLieNowhere) {
    HeadlessWorld w;
    auto& collider = w.Spawn<MeshCollider>("mesh");
    collider.mesh = std::make_shared<Mesh>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    collider.mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {nan, 0, 0}, {5, 5, 0}};
    // Read in threes: (0, 1, 9) names a vertex beyond the five, (3, 4, 1) has the NaN corner, (0,
    // 1, 2) is good, and the last two indices make no triangle.
    collider.mesh->triangles = {0, 1, 9, 3, 4, 1, 0, 1, 2, 0, 1};  // a bad index, a NaN corner
    const Ray down{{0, 0, 5}, {0, 0, -1}};
    ASSERT_TRUE(collider.Raycast(down, 100, false));
    EXPECT_FLOAT_EQ(*collider.Raycast(down, 100, false), 5);
    // Passes beside the good triangle, toward the corner at (5, 5) that only the NaN triangle
    // uses.
    EXPECT_FALSE(collider.Raycast({{4, 4, 5}, {0, 0, -1}}, 100, true));
    // Without a mesh the collider must still answer: no hit, and bounds of no size.
    collider.mesh.reset();
    EXPECT_FALSE(collider.Raycast(down, 100, true));
    EXPECT_EQ(collider.bounds().size().x, 0);
}

}  // namespace
}  // namespace sparvo
