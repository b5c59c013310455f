/*
 * Turns a tap into a board point and passes the color of the nearest live sequin to the
 * OpenFileCanvas in editor, whose slider then works on that color.
 */
#include "creation/EditorTapPanel.h"

#include "creation/OpenFileCanvas.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace sparvo {

void EditorTapPanel::OnPointerClick(PointerEventData& e) {
    Camera* camera = Camera::Main(world());
    if (!camera) return;
    // The board lies at z = 0, so a camera at local z = -10 needs depth 10.
    const float depth = -camera->transform().localPosition().z;
    Vector3 p = camera->ScreenToWorldPoint({e.position.x, e.position.y, depth});
    p.z = 0;
    PickAt(p);
}

bool EditorTapPanel::PickAt(Vector3 board) {
    OpenFileCanvas* canvas = editor.Get();
    if (!canvas) return false;
    const Sequin* nearest = nullptr;
    // Starting from kReach makes it the inclusive limit; of two equally near sequins the later in
    // the list wins.
    float best = kReach;
    for (const Ref<Sequin>& ref : canvas->sequins) {
        const Sequin* s = ref.Get();
        if (!s) continue;
        Vector3 at = s->transform().position();
        at.z = 0;
        const float distance = Vector3::Distance(at, board);
        if (distance <= best) {
            best = distance;
            nearest = s;
        }
    }
    if (!nearest) return false;
    canvas->SelectSequinColor(nearest->sequinColor);
    return true;
}

void EditorTapPanel::RemapReferences(const CloneMap& map) {
    map.Remap(editor);
}

}  // namespace sparvo
