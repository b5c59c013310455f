#include "platform/vector/Tessellator.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>

#include "platform/engine/Log.h"

namespace sparvo {

namespace {

struct TessState {
    VectorGeometry* out = nullptr;
    std::deque<std::array<GLdouble, 3>> extra;  // vertices the tessellator made at crossings
};

void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}  // asks for plain triangles
void GLAPIENTRY OnEnd(void*) {}

void GLAPIENTRY OnVertex(void* vertex, void* data) {
    auto& state = *static_cast<TessState*>(data);
    const auto* v = static_cast<const GLdouble*>(vertex);
    state.out->indices.push_back(static_cast<uint32_t>(state.out->vertices.size()));
    state.out->vertices.push_back({static_cast<float>(v[0]), static_cast<float>(v[1])});
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
    auto& state = *static_cast<TessState*>(data);
    state.extra.push_back({coords[0], coords[1], 0});
    *out = state.extra.back().data();
}

// Past these a fill is skipped: the tessellator's time grows with the square of a shape's edge
// crossings, and no real drawing comes near either bound.
constexpr size_t kMaxFillVertices = 20000;
constexpr size_t kMaxFillCrossings = 4000;

struct Edge {
    Vector2 a, b;
    float minX() const { return std::min(a.x, b.x); }
    float maxX() const { return std::max(a.x, b.x); }
};

float Cross(Vector2 o, Vector2 p, Vector2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

// Whether two edges cross in their insides (edges that only touch at ends do not count).
bool EdgesCross(const Edge& e, const Edge& f) {
    const float d1 = Cross(e.a, e.b, f.a), d2 = Cross(e.a, e.b, f.b);
    const float d3 = Cross(f.a, f.b, e.a), d4 = Cross(f.a, f.b, e.b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<Edge> EdgesOf(const VectorShape& shape) {
    std::vector<Edge> edges;
    for (const auto& contour : shape.contours) {
        if (contour.size() < 3) continue;
        for (size_t i = 0; i < contour.size(); ++i)
            edges.push_back({contour[i], contour[(i + 1) % contour.size()]});
    }
    return edges;
}

// Counts edge crossings with a sweep along x, stopping once the count passes the limit.
bool CrossingsExceed(std::vector<Edge> edges, size_t limit) {
    std::sort(edges.begin(), edges.end(),
              [](const Edge& e, const Edge& f) { return e.minX() < f.minX(); });
    size_t crossings = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const float right = edges[i].maxX();
        for (size_t j = i + 1; j < edges.size() && edges[j].minX() <= right; ++j)
            if (EdgesCross(edges[i], edges[j]) && ++crossings > limit) return true;
    }
    return false;
}

size_t VertexCount(const VectorShape& shape) {
    size_t count = 0;
    for (const auto& contour : shape.contours) count += contour.size();
    return count;
}

bool FillTooCostly(const VectorShape& shape) {
    if (VertexCount(shape) > kMaxFillVertices) {
        Log::Warning("a filled shape has more than ", kMaxFillVertices, " points and is skipped");
        return true;
    }
    if (CrossingsExceed(EdgesOf(shape), kMaxFillCrossings)) {
        Log::Warning("a filled shape crosses itself more than ", kMaxFillCrossings,
                     " times and is skipped");
        return true;
    }
    return false;
}

void Fill(const VectorShape& shape, std::vector<VectorGeometry>& out) {
    if (FillTooCostly(shape)) return;
    VectorGeometry geometry;
    geometry.color = shape.fill;
    GLUtesselator* tess = gluNewTess();
    TessState state{&geometry, {}};
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessProperty(
        tess, GLU_TESS_WINDING_RULE,
        shape.fillRule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    std::deque<std::array<GLdouble, 3>> points;
    gluTessBeginPolygon(tess, &state);
    for (const auto& contour : shape.contours) {
        if (contour.size() < 3) continue;
        gluTessBeginContour(tess);
        for (const Vector2& p : contour) {
            points.push_back({p.x, p.y, 0});
            gluTessVertex(tess, points.back().data(), points.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (!geometry.indices.empty()) out.push_back(std::move(geometry));
}

void Stroke(const VectorShape& shape, std::vector<VectorGeometry>& out) {
    VectorGeometry geometry;
    geometry.color = shape.stroke;
    const float half = shape.strokeWidth / 2;
    for (size_t c = 0; c < shape.contours.size(); ++c) {
        std::vector<Vector2> line = shape.contours[c];
        if (c < shape.closed.size() && shape.closed[c] && !line.empty())
            line.push_back(line.front());
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vector2 d = (line[i + 1] - line[i]).Normalized();
            if (d == Vector2{}) continue;
            const Vector2 n{-d.y * half, d.x * half};
            const auto base = static_cast<uint32_t>(geometry.vertices.size());
            geometry.vertices.insert(geometry.vertices.end(),
                                     {line[i] + n, line[i + 1] + n, line[i + 1] - n, line[i] - n});
            geometry.indices.insert(geometry.indices.end(),
                                    {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (!geometry.indices.empty()) out.push_back(std::move(geometry));
}

void Walk(const VectorNode& node, std::vector<VectorGeometry>& out) {
    for (const VectorShape& shape : node.shapes) {
        if (shape.filled && shape.fill.a > 0) Fill(shape, out);
        if (shape.stroked && shape.stroke.a > 0) Stroke(shape, out);
    }
    for (const auto& child : node.children) Walk(*child, out);
}

}  // namespace

std::vector<VectorGeometry> Tessellator::Tessellate(const VectorScene& scene) {
    return TessellateNode(*scene.root);
}

std::vector<VectorGeometry> Tessellator::TessellateNode(const VectorNode& node) {
    std::vector<VectorGeometry> out;
    Walk(node, out);
    return out;
}

}  // namespace sparvo
