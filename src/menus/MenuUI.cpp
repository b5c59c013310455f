/*
 * Shows the menu, then has whichever board builders exist drop their children and tells the
 * painting screen, if there is one.
 */
#include "menus/MenuUI.h"

#include "board/CameraSequinDotDetect.h"
#include "board/painting/GamingUI.h"
#include "creation/SvgDotImport.h"

namespace sparvo {

void MenuUI::Show() {
    BaseUI<MenuUI>::Show();
    if (SvgDotImport* importer = SvgDotImport::Instance()) importer->RemoveChildren();
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        builder->RemoveChildren();
    if (GamingUI* painting = GamingUI::Instance()) painting->OnMenuShown();
}

}  // namespace sparvo
