#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sparvo {

struct DrawRecording;

enum class BlendMode : uint8_t { Alpha, Additive };

// A vertex on the target, in pixels from its top left.
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A rectangle of target pixels, from the top left.
struct PixelRect {
    int x, y, width, height;
};

// Geometry gathered in drawing order and sent in batches: one SDL_RenderGeometry call for each
// run of the same texture and blend mode.
class DrawList {
public:
    void AddQuad(SDL_Texture* texture, BlendMode blend, const DrawVertex (&corners)[4]);
    // A quad of one color (corners counter-clockwise from the bottom left).
    void AddQuad(SDL_Texture* texture, BlendMode blend, const Vector2 (&positions)[4],
                 const Vector2 (&uvs)[4], Color color);
    void AddTriangles(SDL_Texture* texture, BlendMode blend,
                      const std::vector<DrawVertex>& vertices,
                      const std::vector<uint32_t>& indices);
    // Draws everything gathered and empties the list.
    void Flush(SDL_Renderer* renderer);
    // Empties the list without drawing.
    void Discard();
    // Draws what was gathered, then limits later drawing to a rectangle (null: the whole target).
    void FlushAndClip(SDL_Renderer* renderer, const PixelRect* clip);

    // Every call sent from now on is also kept in the recording (null: none is kept).
    void RecordInto(DrawRecording* recording) { recording_ = recording; }

    // A place in the list, to take what is added after it.
    struct Mark {
        size_t vertices, indices, runs;
    };
    Mark Here() const { return {vertexCount_, indexCount_, runs_.size()}; }
    // Geometry taken from a list, to be added to one again as it was.
    class Piece;
    void CopySince(const Mark& mark, Piece& piece) const;
    void Add(const Piece& piece);

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    size_t vertexCount() const { return vertexCount_; }

private:
    // A vertex laid out as the device takes it, its color in 8 bits a channel.
    struct DeviceVertex {
        Vector2 position;
        uint8_t color[4];
        Vector2 uv;
    };

    // A stretch of one texture and blend. Its vertices are contiguous and its indices count from
    // its first vertex, so that each draw hands the device only its own vertices.
    struct Run {
        SDL_Texture* texture;
        BlendMode blend;
        size_t firstIndex;
        size_t indexCount;
        size_t firstVertex;
    };
    Run& RunFor(SDL_Texture* texture, BlendMode blend);
    // Room for one more quad of the last run: its four vertices to fill.
    DeviceVertex* AppendQuad(SDL_Texture* texture, BlendMode blend);
    void Record(const Run& run, size_t vertexEnd) const;

    // Room for `count` more vertices and indices past those in use; the vectors only grow, so
    // that a frame's quads are written into memory kept from the last, not zeroed first.
    DeviceVertex* MoreVertices(size_t count);
    int* MoreIndices(size_t count);

    std::vector<DeviceVertex> vertices_;  // the first vertexCount_ in use
    std::vector<int> indices_;            // the first indexCount_ in use
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
    DrawRecording* recording_ = nullptr;
};

class DrawList::Piece {
private:
    friend class DrawList;
    // A stretch of one texture and blend; its indices count from its own first vertex.
    struct Segment {
        SDL_Texture* texture;
        BlendMode blend;
        size_t vertexCount;
        size_t indexCount;
    };
    std::vector<Segment> segments_;
    std::vector<DeviceVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sparvo
