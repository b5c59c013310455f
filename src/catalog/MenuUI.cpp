#include "catalog/MenuUI.h"

#include "creation/CameraSequinDotDetect.h"
#include "creation/SvgDotImport.h"

namespace sparvo {

void MenuUI::Show() {
    BaseUI<MenuUI>::Show();
    if (SvgDotImport* importer = SvgDotImport::Instance()) importer->RemoveChildren();
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        builder->RemoveChildren();
    if (onShow) onShow();  // the particle brush comes with its own screen
}

}  // namespace sparvo
