#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace sparvo {

// A drawn picture (filled regions and strokes), laid out when it starts as the two layers of the
// sampler: stroke meshes under SvgLinePivot, filled meshes with colliders under SvgPivot. A group
// with the id "line" is left out of both; "color_line" shapes appear only as strokes.
class SvgImport : public Behaviour<SvgImport> {
public:
    std::string svg;
    MaterialPtr svgDefaultMat;
    float pixelsPerUnit = 100;
    float targetResolution = 10000;

    void Start() override;
    // The same, on demand; false when the text is not a drawing.
    bool Import();
};

}  // namespace sparvo
