/*
 * By default a graphic is hit anywhere in its screen rectangle, and never when its object has no
 * RectTransform.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"

namespace sparvo {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

bool Graphic::Hit(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ScreenRect().Contains(screen);
}

}  // namespace sparvo
