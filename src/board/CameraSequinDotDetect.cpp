/*
 * Turns sequin records into live objects under the board root and later rescales them. Both
 * MakeSvgDots forms fill sequinInfoArr and pass on to ShowSequins, which clears the old board,
 * clones the template once per record and stores references in sequinArr. The resize methods work
 * from those references, so they affect only the board built last.
 */
#include "board/CameraSequinDotDetect.h"

#include "board/SvgLinePivot.h"
#include "board/SvgPivot.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

namespace sparvo {

std::vector<Sequin*> CameraSequinDotDetect::MakeSvgDots(const std::vector<SequinInfo>& infos,
                                                        float size, bool creation) {
    sequinSize = size;
    sequinInfoArr = infos;
    return ShowSequins(creation);
}

// The size is the one left in sequinSize by an earlier call or its default. Without a pivot the
// record list stays empty, and the board ends up cleared.
std::vector<Sequin*> CameraSequinDotDetect::MakeSvgDots() {
    sequinInfoArr.clear();
    if (SvgLinePivot* pivot = SvgLinePivot::Instance()) {
        for (MeshRenderer* mesh : pivot->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
            // The pivot's own mesh is not a dot, and a mesh without vertex colors has no first
            // color to read.
            if (&mesh->gameObject() == &pivot->gameObject() || !mesh->mesh ||
                mesh->mesh->colors.empty())
                continue;
            const Vector3 p = mesh->transform().position();
            sequinInfoArr.push_back({{p.x, p.y}, mesh->mesh->colors.front(), 0});
        }
    }
    return ShowSequins(false);
}

std::vector<Sequin*> CameraSequinDotDetect::ShowSequins(bool creation) {
    RemoveChildren();
    // Creation counts up from -5000, so later records get higher orders; otherwise three sequins
    // get 0, -1 and -2.
    orderCount = creation ? -5000 : 0;
    std::vector<Sequin*> built;
    GameObject* original = sequinTemplate.Get();
    Transform* root = sequinMove.Get();
    if (!original || !root || !original->GetComponent<Sequin>()) {
        Log::Error("the board cannot be built: no sequin template or board root");
        sequinArr.clear();
        return built;
    }
    built.reserve(sequinInfoArr.size());
    // The default size of 0.14 gives a scale of 0.175. The resize methods apply no such factor, so
    // their sizes are final scales.
    const float scale = sequinSize * 1.25f;
    const Sequin& prototype = *original->GetComponent<Sequin>();
    // Placing a sequin moves no other, so the root's placement holds for the whole board.
    const Matrix4x4 toRoot = root->worldToLocalMatrix();
    for (const SequinInfo& info : sequinInfoArr) {
        Sequin& sequin = world().Instantiate(prototype, root);
        GameObject& object = sequin.gameObject();
        object.SetActive(true);
        // Record positions are world coordinates on the plane z = 0, so they are converted to the
        // root's local space before being set.
        object.transform().SetLocalPosition(toRoot.MultiplyPoint3x4({info.pos.x, info.pos.y, 0}));
        object.transform().SetLocalScale({scale, scale, scale});
        sequin.SetUp(info.color, orderCount);
        orderCount += creation ? 1 : -1;
        built.push_back(&sequin);
    }
    sequinArr.assign(built.begin(), built.end());
    return built;
}

void CameraSequinDotDetect::ChangeSequinSize(float newSize, std::optional<Color> color) {
    if (sequinArr.empty()) return;
    // White counts as no color here, so passing white resizes the whole board and not just the
    // white sequins.
    const bool oneColor = color && !SameColor(*color, Color::White());
    const auto* keep = editorColorSizes ? editorColorSizes() : nullptr;
    for (const Ref<Sequin>& ref : sequinArr) {
        Sequin* sequin = ref.Get();
        // A reference may have gone empty since the board was built, so each one is checked before
        // use.
        if (!sequin) continue;
        if (oneColor) {
            if (!SameColor(sequin->sequinColor, *color)) continue;
        } else if (keep && keep->contains(Color32::From(sequin->sequinColor))) {
            continue;
        }
        sequin->transform().SetLocalScale({newSize, newSize, newSize});
    }
}

void CameraSequinDotDetect::ChangeSequinSize(
    float defaultSize, const std::unordered_map<Color32, float>& colorSizeDic) {
    if (sequinArr.empty()) return;
    for (const Ref<Sequin>& ref : sequinArr) {
        Sequin* sequin = ref.Get();
        if (!sequin) continue;
        // Colors are looked up in their Color32 form, since that is what the table is keyed by.
        auto it = colorSizeDic.find(Color32::From(sequin->sequinColor));
        const float size = it == colorSizeDic.end() ? defaultSize : it->second;
        sequin->transform().SetLocalScale({size, size, size});
    }
}

void CameraSequinDotDetect::RemoveChildren() {
    Transform* root = sequinMove.Get();
    if (!root) return;
    // The child list is copied first, because detaching empties the root's own list and the loop
    // still needs the objects.
    const std::vector<Transform*> children = root->children();
    root->DetachChildren();
    for (Transform* child : children) world().Destroy(child->gameObject());
    root->SetPosition({0, 0, 0});
}

void CameraSequinDotDetect::RemapReferences(const CloneMap& map) {
    map.Remap(sequinTemplate);
    map.Remap(sequinMove);
}

}  // namespace sparvo
