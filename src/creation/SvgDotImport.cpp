/*
 * Turns SVG text into mesh objects under the SvgLinePivot by parsing, tessellating and creating
 * them in one go. CreateSVG clears the pivot first, while ShowSvgWithFile adds to what is there
 * and then has CameraSequinDotDetect make its dots, if there is one.
 */
#include "creation/SvgDotImport.h"

#include "board/CameraSequinDotDetect.h"
#include "board/SvgLinePivot.h"
#include "board/SvgPivot.h"
#include "creation/SvgImporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {

Transform& LinePivot(World& world) {
    if (SvgLinePivot* pivot = SvgLinePivot::Instance()) return pivot->transform();
    return world.CreateObject("SvgLinePivot").AddComponent<SvgLinePivot>().transform();
}

bool ImportDots(World& world, const std::string& svg, const MaterialPtr& material) {
    std::string error;
    auto scene = SvgImporter::Parse(svg, 1, 100, &error);
    if (!scene) {
        Log::Warning("the dot drawing cannot be read: ", error);
        return false;
    }
    // Reached only after a good parse, so unreadable text does not create a pivot.
    SvgImporter::CreateObjectsFromGeometry(world, Tessellator::Tessellate(*scene), LinePivot(world),
                                           material);
    return true;
}

}  // namespace

bool SvgDotImport::CreateSVG(const std::string& svgText) {
    RemoveChildren();
    return ImportDots(world(), svgText, svgDefaultMat);
}

void SvgDotImport::RemoveChildren() {
    if (SvgLinePivot* pivot = SvgLinePivot::Instance()) pivot->RemoveChildren();
}

bool SvgDotImportWithFile::ShowSvgWithFile(const std::string& svgText) {
    if (!ImportDots(world(), svgText, svgDefaultMat)) return false;
    // Has to follow the import, since the new objects must exist by then. Without a builder the
    // import still counts as done.
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance()) builder->MakeSvgDots();
    return true;
}

}  // namespace sparvo
