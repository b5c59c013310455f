#pragma once

#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// The board root: every board sequin is a child of it.
class SequinMove : public QoSingleMono<SequinMove> {};

// The parent of the sampler's grid sequins.
class SequinRoot : public QoSingleMono<SequinRoot> {};

// The parent of the sampler's stroke sequins.
class SequinLineRoot : public QoSingleMono<SequinLineRoot> {};

}  // namespace sparvo
