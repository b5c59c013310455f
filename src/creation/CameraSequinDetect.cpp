/*
 * Turns stroke meshes and mesh colliders into sequins. Start runs Sample, which first thins stroke
 * vertices into chains with StrokeChain and then raycasts a staggered grid, keeping the hits whose
 * surroundings have the same color. Both passes take their spacing from Step, count orderCount up
 * and append to shown_, so strokes come before grid sequins in the record and in the sorting
 * order. Sprites are made where a root and a template exist, but the record is kept without them
 * too.
 */
#include "creation/CameraSequinDetect.h"

#include <algorithm>
#include <cmath>

#include "board/SvgLinePivot.h"
#include "board/SvgPivot.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

float CameraSequinDetect::Step() {
    // A positive step is kept, so later changes to the camera or allDetectSequin have no effect
    // until step is 0 again. With size 5 and 12000 sequins it is 10 / 109.5, about 0.091, which
    // gives about 110 columns of 110 points.
    if (step > 0) return step;
    Camera* camera = Camera::Main(world());
    const float a = camera ? camera->orthographicSize : 5;
    step = 2 * a / std::sqrt(static_cast<float>(std::max(1, allDetectSequin)));
    return step;
}

void CameraSequinDetect::Start() {
    Sample();
}

std::vector<Vector3> CameraSequinDetect::StrokeChain(std::vector<Vector3> vertices, float spacing) {
    std::vector<Vector3> chain;
    if (vertices.size() < 6) return chain;  // a stroke needs six vertices to start its chain
    const Vector3 first = vertices.front();
    // The reference point is a copy because sorting moves the front vertex. Squared distances give
    // the same order without a square root, and the stable sort keeps equally distant vertices in
    // mesh order.
    std::stable_sort(vertices.begin(), vertices.end(), [&](const Vector3& a, const Vector3& b) {
        return (a - first).SqrMagnitude() < (b - first).SqrMagnitude();
    });
    chain.push_back(vertices[5]);
    const float clear = 0.7f * spacing;
    for (const Vector3& v : vertices) {
        const Vector3 last = chain.back();
        bool crowded = false;
        // The last link is left out here because it has the stricter test below. With spacing 1, a
        // vertex must be 0.7 from the older links and 1 from the last one.
        for (size_t i = 0; i + 1 < chain.size() && !crowded; ++i)
            crowded = Vector3::Distance(v, chain[i]) < clear;
        if (crowded) continue;
        if (Vector3::Distance(v, last) >= spacing) chain.push_back(v);
    }
    return chain;
}

void CameraSequinDetect::Sample() {
    shown_.clear();
    sequinInfoArr.clear();
    const float s = Step();
    // Strokes.
    if (SvgLinePivot* pivot = SvgLinePivot::Instance()) {
        for (MeshRenderer* mesh : pivot->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
            if (!mesh->mesh || mesh->mesh->vertices.empty()) continue;
            const Matrix4x4& m = mesh->transform().localToWorldMatrix();
            std::vector<Vector3> world;
            for (const Vector3& v : mesh->mesh->vertices) world.push_back(m.MultiplyPoint3x4(v));
            ShowSequins(StrokeChain(std::move(world), s * lineStepPercent),
                        mesh->mesh->colors.front());
        }
    }
    // Stays on after the first Sample, so later calls of InsideColliderWithColor probe with it
    // too.
    hitBackFaces_ = true;
    // Grid: staggered columns over the camera's view.
    Camera* camera = Camera::Main(world());
    const float a = camera ? camera->orthographicSize : 5;
    int column = 0;
    for (float x = -a; x <= a; x += s, ++column) {
        // Even columns are shifted up by half a step. With a = 5 and s = 1, column 0 runs from
        // -4.5 to 5.5 and column 1 from -5 to 5.
        const float offset = column % 2 == 0 ? s * 0.5f : 0;
        for (float y = offset - a; y <= a + offset; y += s) {
            Color color;
            if (Probe(x, y, &color)) sequinInfoArr.push_back({{x, y}, color, 0});
        }
    }
    ShowSequins();
}

bool CameraSequinDetect::Probe(float x, float y, Color* color) const {
    // The ray starts at z = -5 and runs 100 along +z, so it reaches z = 95. A hit on something
    // other than a mesh collider with colors counts as a miss.
    const auto hit =
        world().Service<Physics>().Raycast({{x, y, -5}, {0, 0, 1}}, 100, hitBackFaces_);
    if (!hit) return false;
    auto* mesh = dynamic_cast<MeshCollider*>(hit->collider);
    if (!mesh || !mesh->mesh || mesh->mesh->colors.empty()) return false;
    if (color) *color = mesh->mesh->colors.front();
    return true;
}

bool CameraSequinDetect::InsideColliderWithColor(Vector3 c, Color target) {
    const float r = detectRangePercent * Step();
    const float d = 0.707f * r;
    const Vector2 probes[4] = {
        {c.x - r, c.y + r}, {c.x - d, c.y - d}, {c.x + d, c.y + d}, {c.x + r, c.y - r}};
    for (const Vector2& p : probes) {
        Color color;
        if (!Probe(p.x, p.y, &color)) return false;
        const Color diff = color - target;
        if (std::fabs(diff.r) >= 1e-5f || std::fabs(diff.g) >= 1e-5f ||
            std::fabs(diff.b) >= 1e-5f || std::fabs(diff.a) >= 1e-5f) {
            return false;
        }
    }
    return true;
}

void CameraSequinDetect::Place(Transform& root, Vector3 at, Color color, bool stroke) {
    const float s = Step() * sequinStepScale;
    if (GameObject* original = sequinTemplate.Get()) {
        GameObject& copy = world().Instantiate(*original, &root);
        copy.SetActive(true);
        copy.transform().SetPosition({at.x, at.y, 0});
        copy.transform().SetLocalScale({s, s, s});
        if (auto* sprite = copy.GetComponent<SpriteRenderer>()) {
            sprite->color = color;
            sprite->sortingOrder = orderCount;
        }
        copy.transform().SetLocalEulerAngles({Random::Range(-smallRandRotate, smallRandRotate),
                                              Random::Range(-smallRandRotate, smallRandRotate),
                                              Random::Range(-randRotate, randRotate)});
        // The jitter scales with the sequin: a step of 0.1 gives s = 0.12 and a shift of at most
        // 0.006. The record below keeps the position without it.
        const Vector2 jitter = Random::InsideUnitCircle() * (randXYpercent * s);
        copy.transform().SetPosition(copy.transform().position() + Vector3{jitter.x, jitter.y, 0});
    }
    ++orderCount;
    shown_.push_back({{{at.x, at.y}, color, 0}, stroke});
}

void CameraSequinDetect::ShowSequins(const std::vector<Vector3>& sequinPosArr, Color color) {
    Transform* root = sequinLineRoot.Get();
    for (const Vector3& p : sequinPosArr) {
        if (root) {
            Place(*root, p, color, true);
        } else {
            ++orderCount;
            shown_.push_back({{{p.x, p.y}, color, 0}, true});
        }
    }
}

void CameraSequinDetect::ShowSequins() {
    Transform* root = sequinRoot.Get();
    for (const SequinInfo& info : sequinInfoArr) {
        // Refused points stay in sequinInfoArr; they are only missing from shown_ and from the
        // sprites.
        if (!InsideColliderWithColor({info.pos.x, info.pos.y, 0}, info.color)) continue;
        if (root) {
            Place(*root, {info.pos.x, info.pos.y, 0}, info.color, false);
        } else {
            ++orderCount;
            shown_.push_back({info, false});
        }
    }
}

void CameraSequinDetect::RemapReferences(const CloneMap& map) {
    map.Remap(sequinTemplate);
    map.Remap(sequinRoot);
    map.Remap(sequinLineRoot);
}

}  // namespace sparvo
