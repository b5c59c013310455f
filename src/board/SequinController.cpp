/*
 * Gives each renderer found under this object a random tilt and a small random shift on start.
 */
#include "board/SequinController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace sparvo {

void SequinController::Start() {
    renderers = gameObject().GetComponentsInChildren<Renderer>(true);
    for (Renderer* r : renderers) {
        Transform& t = r->transform();
        // Overwrites the sprite's own rotation, x and y included, while the shift below adds to
        // its position.
        t.SetLocalEulerAngles({0, 0, Random::Range(-randRotate, randRotate)});
        const float dx = Random::Range(-randXY, randXY);
        const float dy = Random::Range(-randXY, randXY);
        t.SetPosition(t.position() + Vector3{dx, dy, Random::Range(-randZ, randZ)});
    }
}

}  // namespace sparvo
