#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "board/Sequin.h"
#include "board/SequinInfo.h"
#include "platform/codec/Color32.h"
#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// Builds the live board: one sequin per record under the board root, with position, size, color
// and drawing order; resizes it; clears it.
class CameraSequinDotDetect : public QoSingleMono<CameraSequinDotDetect> {
public:
    Ref<GameObject> sequinTemplate;
    Ref<Transform> sequinMove;
    float sequinSize = 0.14f;
    int orderCount = 0;
    std::vector<SequinInfo> sequinInfoArr;
    std::vector<Ref<Sequin>> sequinArr;

    std::vector<Sequin*> MakeSvgDots(const std::vector<SequinInfo>& infos, float size,
                                     bool creation);
    // From the dot drawing under SvgLinePivot: one record per mesh, at its object's position, in
    // the color of its first vertex.
    std::vector<Sequin*> MakeSvgDots();
    std::vector<Sequin*> ShowSequins(bool creation);
    // The editor's size slider: one color's sequins, or every sequin (white or no color) except
    // those the editor sizes by color.
    void ChangeSequinSize(float newSize, std::optional<Color> color);
    // A document's sizes: its own size for each listed color, the default for the rest.
    void ChangeSequinSize(float defaultSize,
                          const std::unordered_map<Color32, float>& colorSizeDic);
    void RemoveChildren();

    // The editor's per-color sizes, while the editor exists (they keep their size on a slide).
    std::function<const std::unordered_map<Color32, float>*()> editorColorSizes;

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
