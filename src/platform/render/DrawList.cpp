#include "platform/render/DrawList.h"

#include <SDL.h>

#include <algorithm>

namespace sparvo {

static_assert(sizeof(Vector2) == sizeof(SDL_FPoint));

DrawList::Run& DrawList::RunFor(SDL_Texture* texture, BlendMode blend) {
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend) {
        runs_.push_back({texture, blend, indices_.size(), 0, vertices_.size()});
    }
    return runs_.back();
}

void DrawList::AddQuad(SDL_Texture* texture, BlendMode blend, const DrawVertex (&corners)[4]) {
    Run& run = RunFor(texture, blend);
    const int base = static_cast<int>(vertices_.size() - run.firstVertex);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    run.indexCount += 6;
}

void DrawList::AddTriangles(SDL_Texture* texture, BlendMode blend,
                            const std::vector<DrawVertex>& vertices,
                            const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.empty()) return;
    Run& run = RunFor(texture, blend);
    const int base = static_cast<int>(vertices_.size() - run.firstVertex);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) {
        if (i < vertices.size()) indices_.push_back(base + static_cast<int>(i));
    }
    run.indexCount = indices_.size() - run.firstIndex;
}

void DrawList::FlushAndClip(SDL_Renderer* renderer, const PixelRect* clip) {
    Flush(renderer);
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer, &rect);
}

void DrawList::Flush(SDL_Renderer* renderer) {
    // SDL wants 8-bit vertex colors.
    std::vector<SDL_Vertex> out(vertices_.size());
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const DrawVertex& v = vertices_[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        if (run.indexCount == 0) continue;
        const size_t vertexEnd = r + 1 < runs_.size() ? runs_[r + 1].firstVertex : out.size();
        const SDL_BlendMode mode =
            run.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (run.texture) {
            SDL_SetTextureBlendMode(run.texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, run.texture, out.data() + run.firstVertex,
                           static_cast<int>(vertexEnd - run.firstVertex),
                           indices_.data() + run.firstIndex, static_cast<int>(run.indexCount));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

}  // namespace sparvo
