#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

struct SDL_Texture;

namespace sparvo {

// The device calls of the frames drawn while a device records: which target, what clears and
// clips, and every geometry call with the very vertices, indices, texture and blend it was given.
// Played back with plain device calls, it draws the same picture with none of the renderer's work.
struct DrawRecording {
    enum class Kind : uint8_t { Target, Clear, Clip, Geometry };

    // A vertex as the device takes it: target pixels, an 8-bit color, texture coordinates.
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    struct Call {
        Kind kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;  // the target (null: the screen) or the geometry's texture
        BlendMode blend = BlendMode::Alpha;
        uint8_t clearColor[4] = {0, 0, 0, 0};
        bool clipped = false;  // a Clip call with no rectangle lifts the clip
        PixelRect clip{0, 0, 0, 0};
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    std::vector<Call> calls;

    int geometryCalls() const;
    size_t vertexCount() const;
};

}  // namespace sparvo
