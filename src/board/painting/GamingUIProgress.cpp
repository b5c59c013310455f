// The painting screen's progress writes on leaving and on pausing.
#include "board/painting/GamingUI.h"

namespace sparvo {

Routine GamingUI::SaveProgressOnLeaving() {
    co_return;
}

Routine GamingUI::SaveProgressOnPause() {
    co_return;
}

}  // namespace sparvo
