#pragma once

#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// The parent of the stroke layer of an imported drawing (and of a dot drawing's dots).
class SvgLinePivot : public QoSingleMono<SvgLinePivot> {
public:
    void RemoveChildren();
};

}  // namespace sparvo
