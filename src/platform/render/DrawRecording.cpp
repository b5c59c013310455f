/*
 * Sums up a recording by walking its calls anew each time, so the totals follow whatever it holds.
 */
#include "platform/render/DrawRecording.h"

namespace sparvo {

int DrawRecording::geometryCalls() const {
    int n = 0;
    for (const Call& call : calls) n += call.kind == Kind::Geometry;
    return n;
}

size_t DrawRecording::vertexCount() const {
    size_t n = 0;
    for (const Call& call : calls) n += call.vertices.size();
    return n;
}

}  // namespace sparvo
