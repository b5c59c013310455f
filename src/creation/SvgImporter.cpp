/*
 * Turns SVG text into flat mesh objects in two separate steps. Parse reads the drawing with curve
 * options derived from its size, and CreateObjectsFromGeometry makes a child object for each
 * non-white piece, relying on CreateMeshFromGeom for the mesh and its place. Positions go from
 * drawing units with y down to scene units with y up, around the centre of the whole drawing.
 * Nothing is kept between calls; the result lives in the parent's children.
 */
#include "creation/SvgImporter.h"

#include <algorithm>
#include <limits>

#include "board/SvgPivot.h"
#include "platform/codec/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

namespace sparvo {

SvgImporter::TessellationOptions SvgImporter::ComputeTessellationOptions(float width, float height,
                                                                         float targetResolution,
                                                                         float multiplier,
                                                                         float pixelsPerUnit) {
    // A 1000 by 500 drawing at 100 pixels per unit and target 10000 gives a = 10 / 10000 = 0.001,
    // so a chord deviation of 0.075 and a tangent angle of 0.1. At a tenth of that size both lower
    // limits apply, 0.01 and 0.1. The divisors must not be zero.
    const float a = std::max(width, height) / pixelsPerUnit / (targetResolution * multiplier);
    return {std::numeric_limits<float>::max(), std::max(0.01f, 75 * a), std::max(0.1f, 100 * a),
            0.01f};
}

std::optional<VectorScene> SvgImporter::Parse(std::string_view svg, float targetResolution,
                                              float pixelsPerUnit, std::string* error) {
    // The size first, for the options; then the drawing itself with them.
    auto size = SvgParser::Size(svg, error);
    if (!size) return std::nullopt;
    const TessellationOptions t =
        ComputeTessellationOptions(size->x, size->y, targetResolution, 1, pixelsPerUnit);
    // The options apply to the drawing in its own units, before it is scaled into the scene.
    FlattenOptions flatten;
    flatten.maxChordDeviation = t.maxCord;
    flatten.maxTangentAngleDeviation = t.maxTangent;
    flatten.stepDistance = t.stepDistance;
    flatten.samplingStepSize = t.samplingStepSize;
    return SvgParser::Parse(svg, flatten, error);
}

void SvgImporter::CreateMeshFromGeom(const VectorGeometry& geometry, GameObject& object,
                                     Vector2 totalCentre, float pixelsPerUnit) {
    auto mesh = std::make_shared<Mesh>();
    // The inverted start lets the first vertex set both corners. With no vertices the two extremes
    // cancel out and the centre below comes to 0.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (const Vector2& v : geometry.vertices) {
        const Vector2 p = (v - totalCentre) / pixelsPerUnit;
        const Vector3 scenePoint{p.x, -p.y, 0};  // the drawing's y runs down, the scene's up
        mesh->vertices.push_back(scenePoint);
        lo = {std::min(lo.x, scenePoint.x), std::min(lo.y, scenePoint.y)};
        hi = {std::max(hi.x, scenePoint.x), std::max(hi.y, scenePoint.y)};
    }
    // The vertices become relative to the piece's own centre, and the object is moved there
    // instead. With total centre (200, 100) and 100 pixels per unit, corners (300, 100) and (500,
    // 200) become (1, 0) and (3, -1); the object sits at (2, -0.5) and the vertices at (-1, 0.5)
    // and (1, -0.5).
    const Vector3 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
    for (Vector3& v : mesh->vertices) v = v - c;
    mesh->colors.assign(mesh->vertices.size(), geometry.color);
    mesh->triangles = geometry.indices;
    object.transform().SetLocalPosition(c);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
}

int SvgImporter::CreateObjectsFromGeometry(World& world,
                                           const std::vector<VectorGeometry>& geometry,
                                           Transform& parent, const MaterialPtr& material,
                                           float pixelsPerUnit) {
    // These bounds take in the white pieces too, so a white background still decides where the
    // centre lies.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (const auto& g : geometry) {
        for (const Vector2& v : g.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
    }
    const Vector2 centre = geometry.empty() ? Vector2{} : (lo + hi) * 0.5f;
    parent.SetPosition({0, 0, 0});
    int made = 0;
    for (const auto& g : geometry) {
        // Compared after conversion to 8-bit channels and with alpha, so a translucent white piece
        // still gets its object.
        if (Color32::From(g.color) == Color32{255, 255, 255, 255})
            continue;  // white shapes make no object
        GameObject& part = world.CreateObject("part" + std::to_string(made), &parent);
        part.SetLayer(kLayer);
        CreateMeshFromGeom(g, part, centre, pixelsPerUnit);
        // Later shapes are drawn over earlier ones: a hair nearer the camera, so that a ray meets
        // the shape that shows.
        Vector3 p = part.transform().localPosition();
        // Has to follow CreateMeshFromGeom, which sets x and y and leaves z at 0. The count skips
        // white pieces, so red, white, blue gives part0 at 0 and part1 at -0.0001.
        part.transform().SetLocalPosition({p.x, p.y, -kDepthStep * static_cast<float>(made)});
        ++made;
    }
    parent.SetPosition({0, 0, 0.05f});
    // Goes over all children of the parent, so renderers that were there before this call get the
    // material and are switched off as well.
    for (Transform* child : parent.children()) {
        if (auto* r = child->gameObject().GetComponent<MeshRenderer>()) {
            r->SetSharedMaterial(material);
            r->SetEnabled(false);  // the meshes carry geometry and color; they are never drawn
        }
    }
    return made;
}

void SvgImporter::RemoveChildren(Transform& parent) {
    RemoveLayerChildren(parent);
}

}  // namespace sparvo
