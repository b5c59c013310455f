#include "platform/vector/Tessellator.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"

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
// Neighbouring pieces of a stroke overlap, and each overlap is a few crossings.
constexpr size_t kMaxStrokeCrossings = 8000;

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

// The shape's contours through the GLU tessellator with a winding rule, into the geometry.
void Triangulate(const VectorShape& shape, GLenum windingRule, VectorGeometry& geometry) {
    GLUtesselator* tess = gluNewTess();
    TessState state{&geometry, {}};
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, windingRule);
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
}

void Fill(const VectorShape& shape, std::vector<VectorGeometry>& out) {
    if (FillTooCostly(shape)) return;
    VectorGeometry geometry;
    geometry.color = shape.fill;
    Triangulate(
        shape,
        shape.fillRule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO,
        geometry);
    if (!geometry.indices.empty()) out.push_back(std::move(geometry));
}

// A stroke as a polygon: a quad along every segment, a wedge at every join (miter, round or
// bevel), a cap at each open end, all turned counter-clockwise; the tessellator's union of them
// (positive winding) is the stroke's outline, with no piece drawn twice.
class StrokeOutline {
public:
    explicit StrokeOutline(const VectorShape& shape)
        : half_(shape.strokeWidth / 2), shape_(shape) {}

    std::vector<std::vector<Vector2>> Pieces() {
        for (size_t c = 0; c < shape_.contours.size(); ++c) {
            std::vector<Vector2> line = Distinct(shape_.contours[c]);
            const bool closed = c < shape_.closed.size() && shape_.closed[c] && line.size() > 2;
            if (line.size() < 2) continue;
            if (closed) line.push_back(line.front());
            for (size_t i = 0; i + 1 < line.size(); ++i) Segment(line[i], line[i + 1]);
            for (size_t i = 1; i + 1 < line.size(); ++i) Join(line[i - 1], line[i], line[i + 1]);
            if (closed) {
                Join(line[line.size() - 2], line.front(), line[1]);
            } else {
                Cap(line[0], line[1]);
                Cap(line[line.size() - 1], line[line.size() - 2]);
            }
        }
        return std::move(pieces_);
    }

private:
    static std::vector<Vector2> Distinct(const std::vector<Vector2>& points) {
        std::vector<Vector2> out;
        for (const Vector2& p : points)
            if (out.empty() || (p - out.back()).SqrMagnitude() > 1e-12f) out.push_back(p);
        if (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-12f) out.pop_back();
        return out;
    }
    static Vector2 Left(Vector2 direction) { return {-direction.y, direction.x}; }
    void Add(std::vector<Vector2> polygon) {
        float area = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (!(std::fabs(area) > 1e-12f)) return;
        if (area < 0) std::reverse(polygon.begin(), polygon.end());
        pieces_.push_back(std::move(polygon));
    }
    void Segment(Vector2 a, Vector2 b) {
        const Vector2 n = Left((b - a).Normalized()) * half_;
        Add({a + n, b + n, b - n, a - n});
    }
    // Points on the circle of the stroke's half width about the centre, from one offset to
    // another the short way round.
    std::vector<Vector2> Arc(Vector2 centre, Vector2 from, Vector2 to) const {
        const float a0 = std::atan2(from.y, from.x);
        float sweep = std::atan2(to.y, to.x) - a0;
        while (sweep > Mathf::kPi) sweep -= 2 * Mathf::kPi;
        while (sweep < -Mathf::kPi) sweep += 2 * Mathf::kPi;
        const int steps =
            std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (Mathf::kPi / 16))), 1, 16);
        std::vector<Vector2> points;
        for (int i = 0; i <= steps; ++i) {
            const float t = a0 + sweep * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(centre + Vector2{std::cos(t), std::sin(t)} * half_);
        }
        return points;
    }
    void Join(Vector2 before, Vector2 at, Vector2 after) {
        const Vector2 in = (at - before).Normalized(), out = (after - at).Normalized();
        const float cross = in.x * out.y - in.y * out.x, dot = Vector2::Dot(in, out);
        if (std::fabs(cross) < 1e-6f && dot > 0) return;  // straight on
        // The outer side of the turn is the one the path turns away from.
        const float side = cross > 0 ? -1.0f : 1.0f;
        const Vector2 a = Left(in) * (half_ * side), b = Left(out) * (half_ * side);
        if (shape_.lineJoin == LineJoin::Round) {
            std::vector<Vector2> fan = Arc(at, a, b);
            fan.insert(fan.begin(), at);
            Add(std::move(fan));
            return;
        }
        // The miter's length over the stroke width is 1 / sin(half the angle between the
        // segments), which is 1 / cos(half the turn).
        const float cosHalfTurn = std::sqrt(std::max(0.0f, (1 + dot) / 2));
        const Vector2 bisector = (a + b).Normalized();
        if (shape_.lineJoin == LineJoin::Miter && cosHalfTurn > 1e-6f &&
            1 / cosHalfTurn <= shape_.miterLimit && !(bisector == Vector2{})) {
            Add({at, at + a, at + bisector * (half_ / cosHalfTurn), at + b});
        } else {
            Add({at, at + a, at + b});
        }
    }
    // The cap at an open end, the line going on towards `next`.
    void Cap(Vector2 end, Vector2 next) {
        const Vector2 d = (end - next).Normalized(), n = Left(d) * half_;
        if (shape_.lineCap == LineCap::Square) {
            Add({end + n, end + n + d * half_, end - n + d * half_, end - n});
        } else if (shape_.lineCap == LineCap::Round) {
            // Half a circle: from one side through the point ahead to the other.
            std::vector<Vector2> cap = Arc(end, n, d * half_);
            const std::vector<Vector2> rest = Arc(end, d * half_, -n);
            cap.insert(cap.end(), rest.begin() + 1, rest.end());
            Add(std::move(cap));
        }
    }

    float half_;
    const VectorShape& shape_;
    std::vector<std::vector<Vector2>> pieces_;
};

// Convex pieces as triangle fans, overlaps and all: for a stroke too tangled to unite.
void AddFans(const std::vector<std::vector<Vector2>>& pieces, VectorGeometry& geometry) {
    for (const auto& piece : pieces) {
        const auto base = static_cast<uint32_t>(geometry.vertices.size());
        geometry.vertices.insert(geometry.vertices.end(), piece.begin(), piece.end());
        for (uint32_t i = 1; i + 1 < piece.size(); ++i)
            geometry.indices.insert(geometry.indices.end(), {base, base + i, base + i + 1});
    }
}

void Stroke(const VectorShape& shape, std::vector<VectorGeometry>& out) {
    VectorShape outline;
    outline.contours = StrokeOutline(shape).Pieces();
    if (outline.contours.empty()) return;
    outline.fill = shape.stroke;
    VectorGeometry geometry;
    geometry.color = shape.stroke;
    if (VertexCount(outline) > kMaxFillVertices ||
        CrossingsExceed(EdgesOf(outline), kMaxStrokeCrossings)) {
        AddFans(outline.contours, geometry);
    } else {
        Triangulate(outline, GLU_TESS_WINDING_POSITIVE, geometry);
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
