/*
 * Parses one SVG drawing into two layers of mesh objects. The layer under SvgLinePivot gets the
 * drawing without the shapes below "line"; the copy under SvgPivot loses those too and has the
 * fills below "color_line" turned white. The copy is made before either tree is changed, and each
 * tree is changed before it is tessellated.
 */
#include "creation/SvgImport.h"

#include "board/SvgLinePivot.h"
#include "board/SvgPivot.h"
#include "creation/SvgImporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace sparvo {

namespace {

// Clears the shapes of everything below the node but leaves the node's own. Null is accepted and
// does nothing.
void EmptyChildren(VectorNode* node) {
    if (!node) return;
    for (auto& child : node->children) {
        child->shapes.clear();
        EmptyChildren(child.get());
    }
}

void Whiten(VectorNode* node) {
    if (!node) return;
    for (auto& child : node->children) {
        for (VectorShape& shape : child->shapes) shape.fill = Color::White();
        Whiten(child.get());
    }
}

template <typename Marker>
Transform& PivotOf(World& world, const char* name) {
    if (Marker* pivot = Marker::Instance()) return pivot->transform();
    return world.CreateObject(name).AddComponent<Marker>().transform();
}

}  // namespace

void SvgImport::Start() {
    Import();
}

bool SvgImport::Import() {
    std::string error;
    auto strokes = SvgImporter::Parse(svg, targetResolution, pixelsPerUnit, &error);
    if (!strokes) {
        Log::Warning("the drawing cannot be read: ", error);
        return false;
    }
    // One parse serves both layers, so that each unsupported feature is warned about once.
    auto fills = strokes->Copy();
    EmptyChildren(strokes->root->Find("line"));
    SvgImporter::CreateObjectsFromGeometry(world(), Tessellator::Tessellate(*strokes),
                                           PivotOf<SvgLinePivot>(world(), "SvgLinePivot"),
                                           svgDefaultMat, pixelsPerUnit);

    EmptyChildren(fills.root->Find("line"));
    Whiten(fills.root->Find("color_line"));
    Transform& filled = PivotOf<SvgPivot>(world(), "SvgPivot");
    SvgImporter::CreateObjectsFromGeometry(world(), Tessellator::Tessellate(fills), filled,
                                           svgDefaultMat, pixelsPerUnit);
    // The filled layer is kept for collisions only: each mesh goes to a collider and its renderer
    // is turned off, so the white fills are not drawn.
    for (Transform* child : filled.children()) {
        auto* renderer = child->gameObject().GetComponent<MeshRenderer>();
        if (!renderer) continue;
        child->gameObject().AddComponent<MeshCollider>().mesh = renderer->mesh;
        renderer->SetEnabled(false);
    }
    return true;
}

}  // namespace sparvo
