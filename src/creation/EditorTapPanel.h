#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/PointerHandlers.h"

namespace sparvo {

class OpenFileCanvas;

// The editor's board under the finger: a tap picks the color of the sequin nearest to it, within
// reach.
class EditorTapPanel : public Behaviour<EditorTapPanel>, public IPointerClickHandler {
public:
    static constexpr float kReach = 0.3f;  // board units

    Ref<OpenFileCanvas> editor;

    void OnPointerClick(PointerEventData& e) override;
    // The color of the sequin nearest to a board point, when one is within reach.
    bool PickAt(Vector3 board);
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
