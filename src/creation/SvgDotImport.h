#pragma once

#include <string>

#include "platform/engine/QoSingleMono.h"
#include "platform/render/Material.h"

namespace sparvo {

// A dot drawing (every sequin one small shape) into the stroke layer: one object per dot, whose
// position and color become one sequin.
class SvgDotImport : public QoSingleMono<SvgDotImport> {
public:
    MaterialPtr svgDefaultMat;

    // Replaces the layer with the drawing's dots; false (and the layer emptied) when the text is
    // not a drawing.
    bool CreateSVG(const std::string& svgText);
    void RemoveChildren();
};

// The same without clearing first, building the board at once.
class SvgDotImportWithFile : public Behaviour<SvgDotImportWithFile> {
public:
    MaterialPtr svgDefaultMat;
    bool ShowSvgWithFile(const std::string& svgText);
};

}  // namespace sparvo
