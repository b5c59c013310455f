/*
 * Gathers quads, triangles and copied pieces into shared vertex and index arrays, cut into runs
 * that Flush turns into one device call each. Every way of adding goes through RunFor first and
 * then takes room with MoreVertices and MoreIndices, so a run's vertices and indices stay
 * contiguous. Indices count from their run's first vertex, which is why they are shifted whenever
 * geometry is taken out by CopySince or put back by Add. Flush also feeds the recording, if one is
 * set, and ends by emptying the list.
 */
#include "platform/render/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/DrawRecording.h"

namespace sparvo {

namespace {

// SDL wants 8-bit vertex colors.
void ToBytes(Color c, uint8_t (&out)[4]) {
    const auto byte = [](float v) {
        // Clamping comes first because a float out of range has no defined conversion to a byte;
        // adding 0.5 rounds, so 0.5 becomes 128.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    out[0] = byte(c.r);
    out[1] = byte(c.g);
    out[2] = byte(c.b);
    out[3] = byte(c.a);
}

}  // namespace

DrawList::Run& DrawList::RunFor(SDL_Texture* texture, BlendMode blend) {
    // Only the last run can be continued: joining an earlier one would draw the new geometry
    // beneath what was added in between. A new run starts at the present counts, so this must be
    // called before room is taken for its geometry.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend) {
        runs_.push_back({texture, blend, indexCount_, 0, vertexCount_});
    }
    return runs_.back();
}

DrawList::DeviceVertex* DrawList::MoreVertices(size_t count) {
    // At least doubling keeps growth rare: with 100 vertices all in use, 4 more make room for 200.
    // Growing may move the array, so a returned pointer holds only until the next call.
    if (vertexCount_ + count > vertices_.size())
        vertices_.resize(std::max(vertexCount_ + count, 2 * vertices_.size()));
    DeviceVertex* room = vertices_.data() + vertexCount_;
    vertexCount_ += count;
    return room;
}

int* DrawList::MoreIndices(size_t count) {
    if (indexCount_ + count > indices_.size())
        indices_.resize(std::max(indexCount_ + count, 2 * indices_.size()));
    int* room = indices_.data() + indexCount_;
    indexCount_ += count;
    return room;
}

DrawList::DeviceVertex* DrawList::AppendQuad(SDL_Texture* texture, BlendMode blend) {
    Run& run = RunFor(texture, blend);
    // Taken before the four vertices are added: in a run that starts at vertex 40 with 48 in use,
    // base is 8 and the quad's indices are 8, 9, 10, 8, 10, 11.
    const int base = static_cast<int>(vertexCount_ - run.firstVertex);
    int* index = MoreIndices(6);
    index[0] = base;
    index[1] = base + 1;
    index[2] = base + 2;
    index[3] = base;
    index[4] = base + 2;
    index[5] = base + 3;
    run.indexCount += 6;
    // The room may still hold vertices of an earlier frame, so the caller must fill in all four.
    return MoreVertices(4);
}

void DrawList::AddQuad(SDL_Texture* texture, BlendMode blend, const DrawVertex (&corners)[4]) {
    DeviceVertex* v = AppendQuad(texture, blend);
    for (int i = 0; i < 4; ++i) {
        v[i].position = corners[i].position;
        ToBytes(corners[i].color, v[i].color);
        v[i].uv = corners[i].uv;
    }
}

void DrawList::AddQuad(SDL_Texture* texture, BlendMode blend, const Vector2 (&positions)[4],
                       const Vector2 (&uvs)[4], Color color) {
    uint8_t bytes[4];
    ToBytes(color, bytes);
    DeviceVertex* v = AppendQuad(texture, blend);
    for (int i = 0; i < 4; ++i) {
        v[i].position = positions[i];
        std::copy(bytes, bytes + 4, v[i].color);
        v[i].uv = uvs[i];
    }
}

void DrawList::AddTriangles(SDL_Texture* texture, BlendMode blend,
                            const std::vector<DrawVertex>& vertices,
                            const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.empty()) return;
    Run& run = RunFor(texture, blend);
    const int base = static_cast<int>(vertexCount_ - run.firstVertex);
    DeviceVertex* out = MoreVertices(vertices.size());
    for (const DrawVertex& in : vertices) {
        out->position = in.position;
        ToBytes(in.color, out->color);
        out->uv = in.uv;
        ++out;
    }
    for (uint32_t i : indices) {
        if (i < vertices.size()) *MoreIndices(1) = base + static_cast<int>(i);
    }
    run.indexCount = indexCount_ - run.firstIndex;
}

void DrawList::FlushAndClip(SDL_Renderer* renderer, const PixelRect* clip) {
    // What was gathered belongs under the old clip, so it has to be sent before the clip changes.
    // This also puts its geometry calls ahead of the clip call in the recording.
    Flush(renderer);
    if (recording_) {
        DrawRecording::Call& call = recording_->calls.emplace_back();
        call.kind = DrawRecording::Kind::Clip;
        call.clipped = clip != nullptr;
        if (clip) call.clip = *clip;
    }
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer, &rect);
}

void DrawList::Flush(SDL_Renderer* renderer) {
    // The vertices are handed to SDL in place through a cast, without a copy; these checks stop
    // the build if the two layouts ever differ.
    static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(DeviceVertex, position) == offsetof(SDL_Vertex, position));
    static_assert(offsetof(DeviceVertex, color) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(DeviceVertex, uv) == offsetof(SDL_Vertex, tex_coord));
    static_assert(sizeof(Vector2) == sizeof(SDL_FPoint));
    const SDL_Vertex* out = reinterpret_cast<const SDL_Vertex*>(vertices_.data());
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        if (run.indexCount == 0) continue;
        // A run does not store its vertex count: its vertices end where the next run's begin, or
        // at the end of those in use.
        const size_t vertexEnd = r + 1 < runs_.size() ? runs_[r + 1].firstVertex : vertexCount_;
        const SDL_BlendMode mode =
            run.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (run.texture) {
            SDL_SetTextureBlendMode(run.texture, mode);
        } else {
            // With no texture to carry the blend mode, SDL takes it from the renderer's draw blend
            // mode.
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, run.texture, out + run.firstVertex,
                           static_cast<int>(vertexEnd - run.firstVertex),
                           indices_.data() + run.firstIndex, static_cast<int>(run.indexCount));
        ++drawCalls_;
        if (recording_) Record(run, vertexEnd);
    }
    Discard();
}

// Only the counts go back to zero; the arrays keep their size for the next frame. Marks taken
// before this no longer fit the list.
void DrawList::Discard() {
    vertexCount_ = 0;
    indexCount_ = 0;
    runs_.clear();
}

// The mark must come from this list with no Flush or Discard since, as its counts are used as
// positions in the arrays. The piece's old content is replaced.
void DrawList::CopySince(const Mark& mark, Piece& piece) const {
    piece.segments_.clear();
    piece.vertices_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(mark.vertices),
                           vertices_.begin() + static_cast<std::ptrdiff_t>(vertexCount_));
    piece.indices_.clear();
    piece.indices_.reserve(indexCount_ - mark.indices);
    // The run open at the mark may have gone on past it.
    for (size_t r = mark.runs > 0 ? mark.runs - 1 : 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        const size_t vertexBegin = std::max(run.firstVertex, mark.vertices);
        const size_t vertexEnd = r + 1 < runs_.size() ? runs_[r + 1].firstVertex : vertexCount_;
        const size_t indexBegin = std::max(run.firstIndex, mark.indices);
        const size_t indexEnd = run.firstIndex + run.indexCount;
        // The run that was open at the mark is looked at too, and is left out here if nothing was
        // added to it.
        if (vertexEnd <= vertexBegin && indexEnd <= indexBegin) continue;
        // A run cut by the mark loses its earlier vertices, so its indices move down: with the run
        // starting at vertex 100 and the mark at 120, index 20 becomes 0.
        const int shift = static_cast<int>(vertexBegin - run.firstVertex);
        for (size_t i = indexBegin; i < indexEnd; ++i)
            piece.indices_.push_back(indices_[i] - shift);
        piece.segments_.push_back({run.texture, run.blend, vertexEnd - vertexBegin,
                                   indexEnd > indexBegin ? indexEnd - indexBegin : 0});
    }
}

void DrawList::Add(const Piece& piece) {
    const DeviceVertex* vertex = piece.vertices_.data();
    const int* index = piece.indices_.data();
    for (const Piece::Segment& segment : piece.segments_) {
        Run& run = RunFor(segment.texture, segment.blend);
        // The first segment may continue the run already open, so its indices move up by the
        // vertices that run holds: with 8 there, index 0 becomes 8.
        const int base = static_cast<int>(vertexCount_ - run.firstVertex);
        std::copy(vertex, vertex + segment.vertexCount, MoreVertices(segment.vertexCount));
        int* out = MoreIndices(segment.indexCount);
        for (size_t i = 0; i < segment.indexCount; ++i) out[i] = index[i] + base;
        run.indexCount += segment.indexCount;
        vertex += segment.vertexCount;
        index += segment.indexCount;
    }
}

// Copies the vertices and indices, since the list's memory is reused after the flush. The indices
// need no shift, because the copied vertices start at the run's first.
void DrawList::Record(const Run& run, size_t vertexEnd) const {
    DrawRecording::Call& call = recording_->calls.emplace_back();
    call.kind = DrawRecording::Kind::Geometry;
    call.texture = run.texture;
    call.blend = run.blend;
    call.vertices.reserve(vertexEnd - run.firstVertex);
    for (size_t i = run.firstVertex; i < vertexEnd; ++i) {
        const DeviceVertex& v = vertices_[i];
        call.vertices.push_back({v.position.x, v.position.y, v.color[0], v.color[1], v.color[2],
                                 v.color[3], v.uv.x, v.uv.y});
    }
    const auto first = indices_.begin() + static_cast<std::ptrdiff_t>(run.firstIndex);
    call.indices.assign(first, first + static_cast<std::ptrdiff_t>(run.indexCount));
}

}  // namespace sparvo
