/*
 * Hands every caller the same mutable links, created on first use.
 */
#include "board/painting/PaintingLinks.h"

namespace sparvo {

PaintingLinks& PaintingLinks::Current() {
    static PaintingLinks links;
    return links;
}

}  // namespace sparvo
