// Rays against a mesh collider, as the drawing sampler casts them (straight into the board, on a
// grid over the mesh), against a plain loop over the same triangles placed in the world once,
// doing the same test. A small shape of a few triangles and a finely curved one of many.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace sparvo {

namespace {

// Squared, this gives 3,600 rays for each iteration.
constexpr int kRaysAcross = 60;

// A disc of `slices` triangles around its centre, of radius 1.
MeshPtr Disc(int slices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.push_back({0, 0, 0});
    for (int i = 0; i < slices; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(slices);
        mesh->vertices.push_back({std::cos(a), std::sin(a), 0});
    }
    // Vertex 0 is the centre and the rim runs from 1 to `slices`. The remainder closes the circle:
    // with 8 slices the last triangle is 0, 8, 1.
    for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i)
        mesh->triangles.insert(mesh->triangles.end(),
                               {0, i + 1, (i + 1) % static_cast<uint32_t>(slices) + 1});
    return mesh;
}

// Start points run from -1.6 in steps of about 0.053 up to about 1.55, in x and y. That reaches
// beyond the disc even after its shift by (0.1, -0.2), so the rays include misses as well as hits.
// All start at z = -5 and point along +z, so a hit on the disc at z = 0.05 lies 5.05 away.
std::vector<Ray> Rays() {
    std::vector<Ray> rays;
    for (int i = 0; i < kRaysAcross; ++i) {
        for (int j = 0; j < kRaysAcross; ++j) {
            const float x = -1.6f + 3.2f * static_cast<float>(i) / kRaysAcross;
            const float y = -1.6f + 3.2f * static_cast<float>(j) / kRaysAcross;
            rays.push_back({{x, y, -5}, {0, 0, 1}});
        }
    }
    return rays;
}

// A triangle in world space, as one corner and the two edges leaving it, which is the form the
// test below needs.
struct Placed {
    Vector3 a, e1, e2;
};

// The plain loop: Möller-Trumbore over every triangle, front and back faces.
std::optional<float> PlainRaycast(const std::vector<Placed>& triangles, const Ray& ray,
                                  float maxDistance) {
    std::optional<float> best;
    for (const Placed& t : triangles) {
        const Vector3 p = Vector3::Cross(ray.direction, t.e2);
        const float det = Vector3::Dot(t.e1, p);
        // A determinant near zero means that the ray runs parallel to the triangle's plane or the
        // triangle has no area; dividing by it would give useless numbers. Testing the size and
        // not the sign lets both faces count.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1 / det;
        const Vector3 s = ray.origin - t.a;
        const float u = Vector3::Dot(s, p) * inv;
        // u and v are the weights of the two edges at the crossing point. It lies inside when
        // neither is negative and their sum is at most 1, so u = 0.7 with v = 0.5 is outside.
        if (u < 0 || u > 1) continue;
        const Vector3 q = Vector3::Cross(s, t.e1);
        const float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < 0 || u + v > 1) continue;
        const float d = Vector3::Dot(t.e2, q) * inv;
        // Hits behind the origin or past the limit are dropped. The loop goes on after a hit
        // because the triangles are in no order of distance.
        if (d >= 0 && d <= maxDistance && (!best || d < *best)) best = d;
    }
    return best;
}

// The world, the mesh and the rays are made before the loop, so setting them up is not timed.
void BM_MeshCollider(benchmark::State& state) {
    World world;
    GameObject& object = world.CreateObject("shape");
    object.transform().SetLocalPosition({0.1f, -0.2f, 0.05f});
    auto& collider = object.AddComponent<MeshCollider>();
    collider.mesh = Disc(static_cast<int>(state.range(0)));
    const std::vector<Ray> rays = Rays();
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : rays) hits += collider.Raycast(ray, 100, true).has_value();
        // Uses the count, so that the compiler cannot drop the casts as work without effect.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_MeshCollider)->Arg(8)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
    World world;
    GameObject& object = world.CreateObject("shape");
    // The same shift as the collider's object, so that both benchmarks cast at the same shape in
    // the same place.
    object.transform().SetLocalPosition({0.1f, -0.2f, 0.05f});
    const MeshPtr mesh = Disc(static_cast<int>(state.range(0)));
    const Matrix4x4& m = object.transform().localToWorldMatrix();
    std::vector<Placed> triangles;
    // Each step takes the three indices of one triangle. The edges are differences of points
    // already in the world, so the loop can use the rays as they are, with no matrix work while
    // timed.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const Vector3 a = m.MultiplyPoint3x4(mesh->vertices[mesh->triangles[i]]);
        triangles.push_back({a, m.MultiplyPoint3x4(mesh->vertices[mesh->triangles[i + 1]]) - a,
                             m.MultiplyPoint3x4(mesh->vertices[mesh->triangles[i + 2]]) - a});
    }
    const std::vector<Ray> rays = Rays();
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : rays) hits += PlainRaycast(triangles, ray, 100).has_value();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PlainLoop)->Arg(8)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    // Google Benchmark adds the argument to the name, as in "BM_PlainLoop/8", so a changed Arg
    // above needs the same change here.
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"rays against a mesh of 8 triangles", "BM_MeshCollider/8", "BM_PlainLoop/8", 1, 1, 1.5},
         {"rays against a mesh of 20000 triangles", "BM_MeshCollider/20000", "BM_PlainLoop/20000",
          1, 1, 1.5}});
}
