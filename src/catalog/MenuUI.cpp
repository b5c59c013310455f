#include "catalog/MenuUI.h"

#include "creation/CameraSequinDotDetect.h"

namespace sparvo {

void MenuUI::Show() {
    BaseUI<MenuUI>::Show();
    // The SVG importer, the particle brush and the painting screen's exit state come with their
    // screens; until then only the board builder is there to clear.
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        builder->RemoveChildren();
}

}  // namespace sparvo
