#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// Turns a transform by Euler angles about its own axes (space 1) or the world's (space 0).
struct Turn {
    static void By(Transform& t, Vector3 eulerDegrees, int space) {
        const Quaternion turn = Quaternion::Euler(eulerDegrees);
        if (space == 1)
            t.SetLocalRotation(t.localRotation() * turn);
        else
            t.SetRotation(turn * t.rotation());
    }
};

}  // namespace sparvo
