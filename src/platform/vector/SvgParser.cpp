/*
 * Turns SVG text into a tree of VectorNodes whose shapes hold flattened contours in drawing
 * coordinates. Parse loads the XML, takes the size from the root, then walks the document twice:
 * Index gathers ids and style sheet rules first, so that Element can resolve references to things
 * further down the text. Element hands matrix, style and opacity down by value, and Shape feeds a
 * PathBuilder that applies the matrix and flattens curves. Features without support are logged and
 * counted while the rest is still drawn; only bad XML or a wrong root element gives no result.
 */
#include "platform/vector/SvgParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/codec/ColorText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"

namespace sparvo {

namespace {

// A number past a float's range reads as infinity, and "nan" as not a number: neither can be a
// coordinate, a size or an opacity, so the fallback stands instead.
float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// A 2D transform whose fields stand in the order of SVG's matrix(a b c d e f); the defaults are
// the identity.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The right operand acts on a point first: scaling by 2 times a shift of (5, 0) sends (1, 0)
    // to (12, 0), not (7, 0). Nested elements rely on this by multiplying parent * own.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    // The square root of the area factor, a single number for the whole transform: scaling by 4
    // and 1 gives 2. The floor keeps it at 1e-6 or more, so a flattened matrix cannot make
    // PathBuilder divide by zero.
    float Scale() const { return std::sqrt(std::max(1e-12f, std::fabs(a * d - b * c))); }
};

// The properties a child inherits, starting from SVG's initial values. It is passed by value, so
// an element's changes reach what is below it but not its siblings. Opacity travels beside it
// because it multiplies down the tree instead of being replaced.
struct Style {
    bool fillNone = false;
    Color fill = Color::Black();
    float fillOpacity = 1;
    bool strokeNone = true;
    Color stroke = Color::Black();
    float strokeOpacity = 1;
    float strokeWidth = 1;
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;
    float miterLimit = 4;
    FillRule rule = FillRule::NonZero;
    bool visible = true;       // visibility, handed down and overridable below
    bool displayNone = false;  // display: none, of this element alone (it and all below go)
};

// One rule of a style sheet with a flat selector: an element name or "*", classes and an id.
struct SheetRule {
    std::string tag;  // empty for any element
    std::string id;
    std::vector<std::string> classes;
    int specificity = 0;
    // Breaks ties between rules of equal specificity: the later one is applied last and wins.
    size_t order = 0;
    std::string declarations;
};

// Numbers of path data, transforms and lists: "1.5.5" is 1.5 and .5, "-1-2" is -1 and -2.
class Numbers {
public:
    // Only a view is kept, so the text must outlive this object.
    explicit Numbers(std::string_view text) : s_(text) {}
    void SkipSeparators() {
        while (i_ < s_.size() &&
               (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ','))
            ++i_;
    }
    // Looks at the first character alone: "-x" passes here and then fails in Number. Separators
    // are consumed even when the answer is false.
    bool AtNumber() {
        SkipSeparators();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    // Reads the longest number at the cursor. A second dot ends it, which is how "1.5.5" splits.
    // Without any digit, as in "-" or ".", it returns nothing and the cursor stays there; a number
    // too large for a float also returns nothing, but is consumed.
    std::optional<float> Number() {
        if (!AtNumber()) return std::nullopt;
        size_t j = i_;
        if (s_[j] == '-' || s_[j] == '+') ++j;
        bool dot = false, digits = false;
        while (j < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[j])) || (s_[j] == '.' && !dot))) {
            if (s_[j] == '.')
                dot = true;
            else
                digits = true;
            ++j;
        }
        if (!digits) return std::nullopt;
        // The exponent counts only when a digit follows it, so "2em" reads as 2 and leaves "em" in
        // the text.
        if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
            size_t k = j + 1;
            if (k < s_.size() && (s_[k] == '-' || s_[k] == '+')) ++k;
            if (k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k]))) {
                j = k;
                while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
            }
        }
        // strtof needs a terminated string, which a piece of a view is not, hence the copy.
        const float v = std::strtof(std::string(s_.substr(i_, j - i_)).c_str(), nullptr);
        i_ = j;
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    }
    // An arc flag: one "0" or "1", with or without a separator after it.
    std::optional<bool> Flag() {
        SkipSeparators();
        // Exactly one character is taken, since flags may be written without a gap: "0110,5" is
        // flag 0, flag 1, then the numbers 10 and 5. Number would take "0110" whole.
        if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) return s_[i_++] == '1';
        return std::nullopt;
    }
    std::optional<char> Command() {
        SkipSeparators();
        if (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) return s_[i_++];
        return std::nullopt;
    }
    // Skipping separators first keeps trailing blanks from starting another command in PathData.
    bool done() {
        SkipSeparators();
        return i_ >= s_.size();
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// Builds flattened contours in root coordinates from path commands in user coordinates. A curve
// is walked in parameter steps of the sampling step size, and a point is kept wherever going on
// to the next sample would leave the chord deviation, the tangent angle deviation or the step
// distance of the options; straight lines keep their ends alone.
class PathBuilder {
public:
    // The chord deviation is given in root units but compared in user coordinates, so it is
    // divided by the matrix's scale: 0.01 under a scale of 10 becomes 0.001. Options that are not
    // finite fall back to defaults, and for the step distance that means no limit.
    PathBuilder(const Affine& m, const FlattenOptions& o)
        : m_(m),
          tol_(std::max(1e-5f, FiniteOr(o.maxChordDeviation, 0.01f) / m.Scale())),
          maxTangent_(std::max(0.0f, FiniteOr(o.maxTangentAngleDeviation, 0.1f))),
          step_(FiniteOr(o.stepDistance, 1e30f)),
          samples_(SamplesPerCurve(o.samplingStepSize)) {}

    // Ends the contour before this one as an open one and remembers where the new one starts, for
    // Close to return to.
    void Move(Vector2 p) {
        Flush();
        start_ = cur_ = p;
        contour_ = {m_.Apply(p)};
    }
    void Line(Vector2 p) {
        // The contour is empty after a close or before the first move; drawing then begins a new
        // one at the current point.
        if (contour_.empty()) Move(cur_);
        const float len = (p - cur_).Magnitude() * m_.Scale();
        // At most 65536 pieces, however long the line (or not a number) it is.
        const float pieces = step_ < 1e29f ? len / step_ : 1;
        // A length of 25 with a step of 10 gives 2.5 and so 3 parts. The comparison is false for a
        // NaN, which leaves one part, and the limit comes before the cast because converting a
        // float beyond int's range is undefined.
        const int parts = pieces > 1 ? static_cast<int>(std::ceil(std::min(pieces, 65536.0f))) : 1;
        for (int k = 1; k <= parts; ++k)
            contour_.push_back(m_.Apply(Vector2::LerpUnclamped(
                cur_, p, static_cast<float>(k) / static_cast<float>(parts))));
        cur_ = p;
    }
    void Cubic(Vector2 c1, Vector2 c2, Vector2 p) {
        if (contour_.empty()) Move(cur_);
        FlattenCubic({cur_, c1, c2, p});
        cur_ = p;
    }
    // Raises the quadratic to the cubic with the same path, each handle two thirds of the way to
    // the control point: from (0, 0) through (3, 3) to (6, 0) the handles are (2, 2) and (4, 2).
    void Quad(Vector2 c, Vector2 p) {
        Cubic(cur_ + (c - cur_) * (2.0f / 3), p + (c - p) * (2.0f / 3), p);
    }
    void Arc(float rx, float ry, float rotationDeg, bool large, bool sweep, Vector2 p) {
        if (contour_.empty()) Move(cur_);
        ArcTo(rx, ry, rotationDeg, large, sweep, p);
        cur_ = p;
    }
    void Close() {
        // A closing point on the start is the same corner twice.
        if (contour_.size() > 2 && contour_.back() == contour_.front()) contour_.pop_back();
        // A contour of one point has nothing to draw and is dropped. The clear below is needed
        // after the move too, because a moved-from vector has no specified content, and Line,
        // Cubic and Arc test for emptiness.
        if (contour_.size() > 1) {
            contours_.push_back(std::move(contour_));
            closed_.push_back(true);
        }
        contour_.clear();
        // The current point goes back to the start of the contour, so a relative command after a
        // close is measured from there.
        cur_ = start_;
    }
    Vector2 current() const { return cur_; }
    // Stores the last open contour, then moves everything out, so call it once, after all the
    // drawing.
    void Finish(VectorShape& shape) {
        Flush();
        shape.contours = std::move(contours_);
        shape.closed = std::move(closed_);
    }

private:
    // A cubic in user coordinates; the matrix is applied only when Keep stores a point.
    struct Bezier {
        Vector2 p0, p1, p2, p3;
        Vector2 At(float t) const {
            const float u = 1 - t;
            return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                   p3 * (t * t * t);
        }
        // The direction of travel at t; at a cusp or a control point on an end, the chord's.
        Vector2 TangentAt(float t) const {
            const float u = 1 - t;
            const Vector2 d =
                (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
            return d.SqrMagnitude() > 1e-20f ? d : p3 - p0;
        }
    };
    struct Sample {
        Vector2 point, tangent;
    };

    static int SamplesPerCurve(float samplingStepSize) {
        // Written as a negated comparison so that a NaN takes the default of 100 as well as zero
        // and negative steps.
        if (!(samplingStepSize > 0)) return 100;
        // A step of 0.3 gives ceil(3.33) = 4 samples. A step of 1 or more gives one, which leaves
        // a curve as a single chord because FlattenCubic's loop has no inner samples to look at.
        return std::clamp(static_cast<int>(std::ceil(1 / samplingStepSize)), 1, 1000);
    }
    // The angle between two directions from 0 to 180 degrees. atan2 needs only the ratio of cross
    // and dot product, so the vectors need not be normalized.
    static float AngleDegrees(Vector2 a, Vector2 b) {
        const float cross = a.x * b.y - a.y * b.x, dot = Vector2::Dot(a, b);
        return std::fabs(std::atan2(cross, dot)) * Mathf::kRad2Deg;
    }
    // Distance of q from the line through a and b: for q (2, 3), a (0, 0) and b (4, 0) it is 12 /
    // 4 = 3. When both ends meet, as on a looping curve, there is no line and the distance to a
    // stands in.
    static float Deviation(Vector2 q, Vector2 a, Vector2 b) {
        const Vector2 chord = b - a;
        const float len = chord.Magnitude();
        if (len < 1e-12f) return (q - a).Magnitude();
        return std::fabs((q.x - a.x) * chord.y - (q.y - a.y) * chord.x) / len;
    }
    // Whether the samples since the last kept point can all be dropped for a segment to `to`.
    bool WithinOptions(const Sample& kept, const std::vector<Sample>& skipped,
                       const Sample& to) const {
        // The distance is scaled to root units to match the step option, while the deviations
        // below stay in user units like tol_. The two cheap tests come before the walk over the
        // skipped samples.
        if ((to.point - kept.point).Magnitude() * m_.Scale() > step_) return false;
        if (AngleDegrees(kept.tangent, to.tangent) > maxTangent_) return false;
        for (const Sample& s : skipped)
            if (Deviation(s.point, kept.point, to.point) > tol_) return false;
        return true;
    }
    void Keep(Vector2 p) {
        // A point past a float's range is kept as it is: the shape is refused whole later.
        const Vector2 q = m_.Apply(p);
        // A point equal to the last one would add a segment without length, so it is left out.
        if (contour_.empty() || !(contour_.back() == q)) contour_.push_back(q);
    }
    // Walks the samples greedily, stretching one segment from the last kept point as far as the
    // options allow. With four samples, if the segment from 0 to 0.75 breaks a limit, the point at
    // 0.5 is kept and 0.75 becomes the first one skipped after it. The start point is not stored
    // here, so the contour must already hold it.
    void FlattenCubic(const Bezier& curve) {
        Sample kept{curve.p0, curve.TangentAt(0)};
        std::vector<Sample> skipped;
        for (int i = 1; i < samples_; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples_);
            const Sample next{curve.At(t), curve.TangentAt(t)};
            // With nothing skipped there is no earlier sample to fall back on, so the first step
            // is accepted even if it breaks a limit. The sample spacing therefore bounds how
            // closely the options can be met.
            if (!skipped.empty() && !WithinOptions(kept, skipped, next)) {
                kept = skipped.back();
                Keep(kept.point);
                skipped.clear();
            }
            skipped.push_back(next);
        }
        const Sample end{curve.p3, curve.TangentAt(1)};
        // The end point is kept whatever the options say, so that the next command joins on
        // exactly; this test only decides whether the sample before it is needed as well.
        if (!skipped.empty() && !WithinOptions(kept, skipped, end)) Keep(skipped.back().point);
        Keep(curve.p3);
    }
    // Stores the current contour as open, where Close stores it as closed. A lone point from a
    // move with no drawing after it is dropped.
    void Flush() {
        if (contour_.size() > 1) {
            contours_.push_back(std::move(contour_));
            closed_.push_back(false);
        }
        contour_.clear();
    }
    // An elliptical arc as cubic pieces of at most a quarter turn each.
    void ArcTo(float rx, float ry, float rotationDeg, bool large, bool sweep, Vector2 p) {
        const Vector2 p0 = cur_;
        // With a zero radius the divisions below would fail, and with equal end points the center
        // is not determined, so both cases go through Line.
        if (rx == 0 || ry == 0 || p0 == p) {
            Line(p);
            return;
        }
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        const float phi = rotationDeg * Mathf::kDeg2Rad, cp = std::cos(phi), sp = std::sin(phi);
        const float dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
        // Half the chord between the end points, turned into the ellipse's own axes, where the
        // equations need no rotation.
        const float x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
        // Above 1 the ellipse is too small to reach both points, and both radii grow by the same
        // factor until it just does. Radii of 1 between points 4 apart give a lambda of 4, and the
        // radii become 2.
        const float lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const float num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const float den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // After the radii were enlarged the numerator should be zero, but rounding can push it
        // just below, and the square root of that would be NaN.
        float k = den > 0 ? std::sqrt(std::max(0.0f, num / den)) : 0;
        // Two ellipses pass through both points, and the flags pick one through the sign. From (1,
        // 0) to (0, 1) with radius 1, large off and sweep on, k stays +1, the offset is (-0.5,
        // -0.5) and the center comes out at (0, 0).
        if (large == sweep) k = -k;
        const float cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
        const Vector2 center{cp * cx1 - sp * cy1 + (p0.x + p.x) / 2,
                             sp * cx1 + cp * cy1 + (p0.y + p.y) / 2};
        // The signed angle from u to v, between -pi and pi; the common length factor cancels in
        // atan2.
        const auto angle = [](float ux, float uy, float vx, float vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const float theta = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        float delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        // The difference of angles takes the shorter way round, so a full turn is added or removed
        // when its sign disagrees with the sweep flag: +90 degrees without sweep becomes -270.
        if (!sweep && delta > 0) delta -= 2 * Mathf::kPi;
        if (sweep && delta < 0) delta += 2 * Mathf::kPi;
        if (!std::isfinite(delta) || !std::isfinite(theta)) {
            Line(p);  // radii or end points near a float's limit overflow on the way
            return;
        }
        const auto onEllipse = [&](float t) {
            return Vector2{center.x + rx * std::cos(t) * cp - ry * std::sin(t) * sp,
                           center.y + rx * std::cos(t) * sp + ry * std::sin(t) * cp};
        };
        const auto derivative = [&](float t) {
            return Vector2{-rx * std::sin(t) * cp - ry * std::cos(t) * sp,
                           -rx * std::sin(t) * sp + ry * std::cos(t) * cp};
        };
        // The small amount taken off stops rounding from adding a piece: a half circle that comes
        // out slightly above 2 quarter turns still gives 2 pieces and not 3.
        const int pieces = std::clamp(
            static_cast<int>(std::ceil(std::fabs(delta) / (Mathf::kPi / 2) - 1e-4f)), 1, 4);
        const float sweepEach = delta / static_cast<float>(pieces);
        // Handle length for a cubic that follows an arc, as a fraction of the derivative: about
        // 0.5523 for a quarter turn. It is negative for a negative sweep, which points the handles
        // along the direction of travel.
        const float handle = 4.0f / 3 * std::tan(sweepEach / 4);
        for (int i = 0; i < pieces; ++i) {
            const float t0 = theta + sweepEach * static_cast<float>(i), t1 = t0 + sweepEach;
            // The outermost ends use the given points instead of computed ones, so rounding in the
            // trigonometry leaves no gap to the commands before and after.
            const Vector2 from = onEllipse(t0), to = i + 1 == pieces ? p : onEllipse(t1);
            FlattenCubic({i == 0 ? p0 : from, from + derivative(t0) * handle,
                          to - derivative(t1) * handle, to});
        }
        cur_ = p;
    }

    Affine m_;
    float tol_;
    float maxTangent_;
    float step_;
    int samples_;
    // These are in user coordinates, while contour_ and contours_ hold points that already went
    // through the matrix.
    Vector2 start_, cur_;
    std::vector<Vector2> contour_;
    std::vector<std::vector<Vector2>> contours_;
    // Runs parallel to contours_: one entry is pushed with each contour.
    std::vector<bool> closed_;
};

// Built once, on the first call. Keys must be lower case because ParseColor lowers the text before
// looking it up.
const std::map<std::string, Color>& NamedColors() {
    static const std::map<std::string, Color> names = [] {
        std::map<std::string, Color> m;
        const std::pair<const char*, const char*> table[] = {
            {"black", "#000000"},     {"white", "#ffffff"},    {"red", "#ff0000"},
            {"green", "#008000"},     {"blue", "#0000ff"},     {"yellow", "#ffff00"},
            {"orange", "#ffa500"},    {"purple", "#800080"},   {"pink", "#ffc0cb"},
            {"gray", "#808080"},      {"grey", "#808080"},     {"brown", "#a52a2a"},
            {"cyan", "#00ffff"},      {"aqua", "#00ffff"},     {"magenta", "#ff00ff"},
            {"fuchsia", "#ff00ff"},   {"lime", "#00ff00"},     {"navy", "#000080"},
            {"teal", "#008080"},      {"olive", "#808000"},    {"maroon", "#800000"},
            {"silver", "#c0c0c0"},    {"gold", "#ffd700"},     {"darkgreen", "#006400"},
            {"lightblue", "#add8e6"}, {"skyblue", "#87ceeb"},  {"tomato", "#ff6347"},
            {"crimson", "#dc143c"},   {"coral", "#ff7f50"},    {"salmon", "#fa8072"},
            {"violet", "#ee82ee"},    {"indigo", "#4b0082"},   {"beige", "#f5f5dc"},
            {"tan", "#d2b48c"},       {"khaki", "#f0e68c"},    {"lightgray", "#d3d3d3"},
            {"lightgrey", "#d3d3d3"}, {"darkgray", "#a9a9a9"}, {"darkgrey", "#a9a9a9"},
            {"darkred", "#8b0000"},
        };
        // The result is dereferenced without a test, so each row needs a hex text that ParseHtml
        // accepts.
        for (const auto& [name, hex] : table) m[name] = *ColorText::ParseHtml(hex);
        return m;
    }();
    return names;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the cast to unsigned.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Holds the state for one document. Index fills ids_ and rules_, Element then reads them, and the
// element count and the set of warnings build up over the whole walk.
class Parser {
public:
    Parser(const FlattenOptions& options, VectorScene& scene) : options_(options), scene_(scene) {}

    void Index(const pugi::xml_node& node) {
        for (pugi::xml_node n = node; n; n = n.next_sibling()) {
            // emplace leaves an existing entry alone, so of several elements with the same id the
            // first one is found.
            if (const char* id = n.attribute("id").value(); *id) ids_.emplace(id, n);
            // Sheets are read wherever they stand, so a rule also applies to elements that come
            // before its sheet.
            if (LocalName(n) == "style") ReadStyleSheet(n);
            Index(n.first_child());
        }
    }

    void Element(const pugi::xml_node& node, const Affine& parentMatrix, Style style, float opacity,
                 VectorNode& parent, int depth);

private:
    static std::string LocalName(const pugi::xml_node& node) {
        // Cuts a namespace prefix, so "svg:rect" is handled as "rect". Which namespace the prefix
        // names is not looked at.
        std::string tag = node.name();
        if (const size_t colon = tag.find(':'); colon != std::string::npos) tag.erase(0, colon + 1);
        return tag;
    }
    void ReadStyleSheet(const pugi::xml_node& style);
    void AddRules(const std::string& selectors, const std::string& declarations);
    void ApplyDeclarations(const std::string& css, Style& style, float& opacity);
    void ApplySheet(const pugi::xml_node& node, const std::string& tag, Style& style,
                    float& opacity);
    // Presentation attributes, then the style sheet's rules by specificity and order, then the
    // element's own style attribute.
    void ElementStyle(const pugi::xml_node& node, const std::string& tag, Style& style,
                      float& opacity);
    void Children(const pugi::xml_node& node, const Affine& m, const Style& style, float opacity,
                  VectorNode& group, int depth);
    void UseSymbol(const pugi::xml_node& use, const pugi::xml_node& symbol, const Affine& placed,
                   Style style, float opacity, VectorNode& group, int depth);
    // Logs and counts a kind once, however often it occurs: a thousand masks add 1 to
    // skippedFeatures. A kind that quotes text, such as a color name, counts once for each
    // different text.
    void Warn(const std::string& kind) {
        if (warned_.insert(kind).second) {
            Log::Warning("SVG: ", kind, " is not supported and is skipped");
            ++scene_.skippedFeatures;
        }
    }
    std::optional<Color> ParseColor(const std::string& text);
    void ApplyStyle(const std::string& name, const std::string& value, Style& style,
                    float& opacity);
    Affine ParseTransform(const std::string& text);
    void Shape(const pugi::xml_node& node, const std::string& tag, const Affine& m,
               const Style& style, float opacity, VectorNode& into);
    void PathData(const std::string& d, PathBuilder& path);

    // Uses can copy a group that uses itself or others many times over: a small text would
    // otherwise grow without bound.
    static constexpr int kMaxElements = 100000;

    const FlattenOptions& options_;
    VectorScene& scene_;
    // Counts visits rather than elements in the text, so a group drawn through three uses counts
    // three times along with what it holds.
    int elements_ = 0;
    std::set<std::string> warned_;
    // The nodes are handles into the XML document, which must therefore live as long as this
    // parser is used.
    std::map<std::string, pugi::xml_node> ids_;
    // Style sheet rules by the part of their selector looked up first: "#id", ".class" or the
    // element name ("*" for any).
    std::multimap<std::string, SheetRule> rules_;
    size_t ruleCount_ = 0;
    static constexpr size_t kMaxRules = 20000;
};

// Gives nothing only for blank text, which lets callers keep the inherited color. Text it cannot
// read gives a warning and black.
std::optional<Color> Parser::ParseColor(const std::string& raw) {
    const std::string text = Lower(Trim(raw));
    if (text.empty()) return std::nullopt;
    if (text[0] == '#') {
        if (auto c = ColorText::ParseHtml(text)) return c;
        Warn("the color text \"" + raw + "\"");
        return Color::Black();
    }
    if (text.starts_with("rgb")) {
        const size_t open = text.find('('), close = text.find(')');
        Numbers numbers(open == std::string::npos
                            ? ""
                            : std::string_view(text).substr(open + 1, close - open - 1));
        float v[3] = {0, 0, 0};
        // Numbers that are missing count as 0, and the clamps below hold the result in range:
        // "rgb(300, 51, 0)" becomes 1, 0.2, 0.
        for (float& x : v) x = numbers.Number().value_or(0);
        const bool percent = text.find('%') != std::string::npos;
        const float scale = percent ? 100.0f : 255.0f;
        return Color(std::clamp(v[0] / scale, 0.0f, 1.0f), std::clamp(v[1] / scale, 0.0f, 1.0f),
                     std::clamp(v[2] / scale, 0.0f, 1.0f));
    }
    if (text.starts_with("url(")) {
        // A gradient paints with its first stop's color.
        const size_t hash = text.find('#'), close = text.find(')');
        // The id is cut from the raw text because ids are case sensitive and text was lowered. The
        // length comes from text, where the distance between the two marks is the same; without a
        // closing parenthesis the id runs to the end.
        const std::string id = hash == std::string::npos
                                   ? ""
                                   : std::string(raw.substr(raw.find('#') + 1, close - hash - 1));
        Warn("gradient paint (its first color is used)");
        auto it = ids_.find(id);
        // A gradient may take its stops from another one that it names.
        for (int hops = 0; it != ids_.end() && !it->second.child("stop") && hops < 8; ++hops) {
            // The limit of 8 hops ends the search when gradients name each other in a circle.
            std::string next = it->second.attribute("xlink:href").value();
            if (next.empty()) next = it->second.attribute("href").value();
            it = next.starts_with("#") ? ids_.find(next.substr(1)) : ids_.end();
        }
        if (it != ids_.end()) {
            for (pugi::xml_node stop = it->second.child("stop"); stop;
                 stop = stop.next_sibling("stop")) {
                std::string color = stop.attribute("stop-color").value();
                const std::string styleText = stop.attribute("style").value();
                // A color in the style attribute replaces the one from the stop-color attribute.
                // 11 is the length of "stop-color:", and without a semicolon the count is so large
                // that substr stops at the end of the text.
                if (size_t at = styleText.find("stop-color:"); at != std::string::npos) {
                    color = styleText.substr(at + 11, styleText.find(';', at) - at - 11);
                }
                if (auto c = ParseColor(color.empty() ? "black" : color)) return c;
            }
        }
        return Color::Black();
    }
    auto named = NamedColors().find(text);
    if (named != NamedColors().end()) return named->second;
    Warn("the color name \"" + raw + "\"");
    return Color::Black();
}

// Applies one property, whichever of the three sources it comes from. Unknown names pass without a
// warning, which ElementStyle relies on when it sends in all attributes, "d" and "id" included.
void Parser::ApplyStyle(const std::string& name, const std::string& rawValue, Style& style,
                        float& opacity) {
    const std::string value = Trim(rawValue);
    if (name == "fill") {
        style.fillNone = Lower(value) == "none" || Lower(value) == "transparent";
        // Empty text leaves the inherited color in place.
        if (!style.fillNone) style.fill = ParseColor(value).value_or(style.fill);
    } else if (name == "stroke") {
        style.strokeNone = Lower(value) == "none" || Lower(value) == "transparent";
        if (!style.strokeNone) style.stroke = ParseColor(value).value_or(style.stroke);
    } else if (name == "stroke-width") {
        // strtof stops at the first character that is not part of the number, so "2px" reads as 2
        // and the unit has no effect.
        style.strokeWidth = FiniteOr(std::strtof(value.c_str(), nullptr), style.strokeWidth);
    } else if (name == "fill-opacity") {
        style.fillOpacity = std::clamp(
            FiniteOr(std::strtof(value.c_str(), nullptr), style.fillOpacity), 0.0f, 1.0f);
    } else if (name == "stroke-opacity") {
        style.strokeOpacity = std::clamp(
            FiniteOr(std::strtof(value.c_str(), nullptr), style.strokeOpacity), 0.0f, 1.0f);
    } else if (name == "opacity") {
        // The value coming in already holds the factors of the elements above, so it is
        // multiplied: 0.5 inside 0.5 gives 0.25. A number that is not finite counts as 1 and
        // changes nothing.
        opacity *= std::clamp(FiniteOr(std::strtof(value.c_str(), nullptr), 1.0f), 0.0f, 1.0f);
    } else if (name == "fill-rule") {
        style.rule = value == "evenodd" ? FillRule::EvenOdd : FillRule::NonZero;
    } else if (name == "display") {
        style.displayNone = Lower(value) == "none";
    } else if (name == "visibility") {
        const std::string v = Lower(value);
        // Any other value leaves the inherited one. Shape elements test this flag themselves, so a
        // visible child of a hidden group is still drawn.
        if (v == "hidden" || v == "collapse" || v == "visible") style.visible = v == "visible";
    } else if (name == "stroke-linejoin") {
        const std::string v = Lower(value);
        style.lineJoin = v == "round"   ? LineJoin::Round
                         : v == "bevel" ? LineJoin::Bevel
                                        : LineJoin::Miter;
    } else if (name == "stroke-linecap") {
        const std::string v = Lower(value);
        style.lineCap = v == "round"    ? LineCap::Round
                        : v == "square" ? LineCap::Square
                                        : LineCap::Butt;
    } else if (name == "stroke-miterlimit") {
        // A miter cannot be shorter than the stroke is wide, so the limit has no meaning below 1.
        style.miterLimit =
            std::max(1.0f, FiniteOr(std::strtof(value.c_str(), nullptr), style.miterLimit));
    } else if (name == "stroke-dasharray") {
        if (Lower(value) != "none" && !value.empty()) Warn("stroke-dasharray (drawn solid)");
    } else if (name == "clip-path" || name == "mask" || name == "filter") {
        if (value != "none") Warn(name);
    } else if (name == "marker-start" || name == "marker-mid" || name == "marker-end" ||
               name == "marker") {
        if (Lower(value) != "none") Warn("markers");
    }
}

// Multiplies the functions from left to right, so the last one written acts on points first:
// "translate(10) scale(2)" sends x = 1 to 12. If a parenthesis is missing, the functions read up
// to there still count.
Affine Parser::ParseTransform(const std::string& text) {
    Affine m;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('(', at);
        const size_t close = text.find(')', open);
        if (open == std::string::npos || close == std::string::npos) break;
        const std::string name = Trim(std::string_view(text).substr(at, open - at));
        Numbers numbers(std::string_view(text).substr(open + 1, close - open - 1));
        std::vector<float> v;
        while (auto n = numbers.Number()) v.push_back(*n);
        Affine t;
        // matrix needs exactly six numbers. With any other count it falls through to the warning.
        if (name == "matrix" && v.size() == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && !v.empty()) {
            t.e = v[0];
            t.f = v.size() > 1 ? v[1] : 0;
        } else if (name == "scale" && !v.empty()) {
            t.a = v[0];
            t.d = v.size() > 1 ? v[1] : v[0];
        } else if (name == "rotate" && !v.empty()) {
            const float r = v[0] * Mathf::kDeg2Rad, c = std::cos(r), s = std::sin(r);
            t = {c, s, -s, c, 0, 0};
            // Three numbers turn about a point: move it to the origin, rotate, move back.
            // "rotate(90, 10, 0)" takes (10, 5) to (0, 5), then (-5, 0), then (5, 0).
            if (v.size() == 3)
                t = Affine{1, 0, 0, 1, v[1], v[2]} * t * Affine{1, 0, 0, 1, -v[1], -v[2]};
        } else if (name == "skewX" && !v.empty()) {
            t.c = std::tan(v[0] * Mathf::kDeg2Rad);
        } else if (name == "skewY" && !v.empty()) {
            t.b = std::tan(v[0] * Mathf::kDeg2Rad);
        } else {
            // The matrix t is still the identity here, so the other functions in the list keep
            // their effect.
            Warn("the transform \"" + name + "\"");
        }
        m = m * t;
        at = close + 1;
        // A comma left standing would become part of the next function's name, because Trim
        // removes only white space.
        while (at < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ','))
            ++at;
    }
    return m;
}

// Runs path data against the builder. On an error it returns early, and what was drawn before the
// faulty command stays in the path and is still used by Shape.
void Parser::PathData(const std::string& d, PathBuilder& path) {
    Numbers n(d);
    char command = 0;
    Vector2 lastControl;
    char lastCommand = 0;
    while (!n.done()) {
        // A letter replaces the command; numbers without one repeat the last, so "L1 1 2 2" is two
        // lines.
        if (auto c = n.Command()) {
            command = *c;
        } else if (!command || command == 'Z' || command == 'z' || !n.AtNumber()) {
            // A close takes no numbers, so numbers after it repeat no command.
            Warn("malformed path data");
            return;
        }
        const bool rel = std::islower(static_cast<unsigned char>(command));
        // Taken once for each command, before anything is drawn, so all points of a relative curve
        // are measured from where that curve starts and not from one another.
        const Vector2 o = rel ? path.current() : Vector2{};
        // Both numbers are read in separate statements to fix their order. The callers depend on
        // order too: the declarations in "auto c1 = pt(), c2 = pt()" are evaluated from left to
        // right.
        const auto pt = [&]() -> std::optional<Vector2> {
            auto x = n.Number();
            auto y = n.Number();
            if (!x || !y) return std::nullopt;
            return Vector2{*x, *y} + o;
        };
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        switch (upper) {
            case 'M': {
                auto p = pt();
                if (!p) return;
                path.Move(*p);
                command = rel ? 'l' : 'L';  // further pairs are lines
                break;
            }
            case 'L': {
                auto p = pt();
                if (!p) return;
                path.Line(*p);
                break;
            }
            case 'H': {
                auto x = n.Number();
                if (!x) return;
                // o is zero for an absolute command, so one expression covers both forms; y keeps
                // the current value.
                path.Line({*x + o.x, path.current().y});
                break;
            }
            case 'V': {
                auto y = n.Number();
                if (!y) return;
                path.Line({path.current().x, *y + o.y});
                break;
            }
            case 'C': {
                auto c1 = pt(), c2 = pt(), p = pt();
                if (!c1 || !c2 || !p) return;
                path.Cubic(*c1, *c2, *p);
                lastControl = *c2;
                break;
            }
            case 'S': {
                const Vector2 cur = path.current();
                // The first handle mirrors the previous curve's second one about the current
                // point: a control at (2, 4) before the point (5, 4) gives (8, 4). After anything
                // but a cubic there is no handle to mirror, and the current point is used.
                const Vector2 c1 =
                    (lastCommand == 'C' || lastCommand == 'S') ? cur * 2 - lastControl : cur;
                auto c2 = pt(), p = pt();
                if (!c2 || !p) return;
                path.Cubic(c1, *c2, *p);
                lastControl = *c2;
                break;
            }
            case 'Q': {
                auto c = pt(), p = pt();
                if (!c || !p) return;
                path.Quad(*c, *p);
                lastControl = *c;
                break;
            }
            case 'T': {
                const Vector2 cur = path.current();
                // The mirrored control is also stored as the last one, so a run of T commands goes
                // on mirroring from curve to curve.
                const Vector2 c =
                    (lastCommand == 'Q' || lastCommand == 'T') ? cur * 2 - lastControl : cur;
                auto p = pt();
                if (!p) return;
                path.Quad(c, *p);
                lastControl = c;
                break;
            }
            case 'A': {
                auto rx = n.Number(), ry = n.Number(), rot = n.Number();
                // Flags go through Flag because they may be packed against each other and against
                // the next number.
                auto large = n.Flag(), sweep = n.Flag();
                auto p = pt();
                if (!rx || !ry || !rot || !large || !sweep || !p) return;
                path.Arc(*rx, *ry, *rot, *large, *sweep, *p);
                break;
            }
            case 'Z':
                path.Close();
                break;
            default:
                Warn(std::string("the path command ") + command);
                return;
        }
        // Set only after a command succeeded. It lets S and T tell a control point of their own
        // kind from one left by another command.
        lastCommand = upper;
    }
}

// Builds the contours of one basic element and adds them to the parent as a node with a single
// shape. Elements without size, without contours or with points out of range add no node.
void Parser::Shape(const pugi::xml_node& node, const std::string& tag, const Affine& m,
                   const Style& style, float opacity, VectorNode& into) {
    // An attribute that is missing, empty or not finite gives the fallback.
    const auto num = [&](const char* name, float fallback = 0) {
        const char* v = node.attribute(name).value();
        return *v ? FiniteOr(std::strtof(v, nullptr), fallback) : fallback;
    };
    PathBuilder path(m, options_);
    if (tag == "path") {
        PathData(node.attribute("d").value(), path);
    } else if (tag == "rect") {
        const float x = num("x"), y = num("y"), w = num("width"), h = num("height");
        if (w <= 0 || h <= 0) return;
        // -1 marks a radius that was not given, and one given radius serves for both: with ry = 5
        // alone, rx becomes 5. With neither, rx becomes 0 and ry follows, which gives square
        // corners.
        float rx = num("rx", -1), ry = num("ry", -1);
        if (rx < 0) rx = std::max(0.0f, ry);
        if (ry < 0) ry = rx;
        // Radii stop at half the side, so the two arcs on a side meet at most and do not overlap.
        rx = std::min(rx, w / 2);
        ry = std::min(ry, h / 2);
        if (rx <= 0 || ry <= 0) {
            path.Move({x, y});
            path.Line({x + w, y});
            path.Line({x + w, y + h});
            path.Line({x, y + h});
        } else {
            // Starts after the top left corner and goes round clockwise with y pointing down,
            // which is why each arc sets the sweep flag. The last arc ends on the start, and Close
            // drops that repeated point.
            path.Move({x + rx, y});
            path.Line({x + w - rx, y});
            path.Arc(rx, ry, 0, false, true, {x + w, y + ry});
            path.Line({x + w, y + h - ry});
            path.Arc(rx, ry, 0, false, true, {x + w - rx, y + h});
            path.Line({x + rx, y + h});
            path.Arc(rx, ry, 0, false, true, {x, y + h - ry});
            path.Line({x, y + ry});
            path.Arc(rx, ry, 0, false, true, {x + rx, y});
        }
        path.Close();
    } else if (tag == "circle" || tag == "ellipse") {
        const float cx = num("cx"), cy = num("cy");
        const float rx = tag == "circle" ? num("r") : num("rx"),
                    ry = tag == "circle" ? num("r") : num("ry");
        if (rx <= 0 || ry <= 0) return;
        path.Move({cx + rx, cy});
        // Two half turns, because one arc that ends where it starts leaves the ellipse
        // undetermined and ArcTo would draw a line.
        path.Arc(rx, ry, 0, false, true, {cx - rx, cy});
        path.Arc(rx, ry, 0, false, true, {cx + rx, cy});
        path.Close();
    } else if (tag == "line") {
        path.Move({num("x1"), num("y1")});
        path.Line({num("x2"), num("y2")});
    } else {  // polyline, polygon
        Numbers n(node.attribute("points").value());
        bool first = true;
        while (true) {
            auto x = n.Number(), y = n.Number();
            // A last x without its y is ignored.
            if (!x || !y) break;
            first ? path.Move({*x, *y}) : path.Line({*x, *y});
            first = false;
        }
        if (tag == "polygon") path.Close();
    }
    VectorShape shape;
    path.Finish(shape);
    if (shape.contours.empty()) return;
    // Finite numbers can still overflow once transformed; the tessellator cannot take the result.
    for (const auto& contour : shape.contours) {
        for (const Vector2& p : contour) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                Warn("a shape with coordinates out of range");
                return;
            }
        }
    }
    shape.filled = !style.fillNone && tag != "line" && tag != "polyline";
    // A polyline can be filled although its outline stays open; a line has no area and is left
    // unfilled.
    if (tag == "polyline" && !style.fillNone) shape.filled = true;
    // The color's own alpha, the fill opacity and the opacity gathered from the elements above
    // multiply: 1 * 0.5 * 0.5 gives 0.25.
    shape.fill = style.fill.WithAlpha(style.fill.a * style.fillOpacity * opacity);
    shape.fillRule = style.rule;
    shape.stroked = !style.strokeNone && style.strokeWidth > 0;
    shape.stroke = style.stroke.WithAlpha(style.stroke.a * style.strokeOpacity * opacity);
    // The contours are already in root units, so the width must be scaled to match. It is one
    // number even when the axes scale differently: a width of 2 under scale(4, 1) becomes 4.
    shape.strokeWidth = style.strokeWidth * m.Scale();
    shape.lineJoin = style.lineJoin;
    shape.lineCap = style.lineCap;
    shape.miterLimit = style.miterLimit;
    auto element = std::make_unique<VectorNode>();
    element->id = node.attribute("id").value();
    element->shapes.push_back(std::move(shape));
    into.children.push_back(std::move(element));
}

namespace {

// The text without /* comments */.
std::string WithoutComments(const std::string& css) {
    std::string out;
    for (size_t at = 0; at < css.size();) {
        const size_t open = css.find("/*", at);
        out += css.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos) break;
        const size_t close = css.find("*/", open + 2);
        at = close == std::string::npos ? css.size() : close + 2;
    }
    return out;
}

// Bytes from 0x80 up belong to characters outside ASCII in UTF-8, so such names are taken whole.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// A flat selector ("rect", "*", ".a.b", "#x", "path.a#x"); nothing for any other kind.
std::optional<SheetRule> FlatSelector(const std::string& text) {
    // "*" leaves the tag empty, the same as a selector with no element name, and an empty tag
    // matches any element.
    SheetRule rule;
    size_t at = 0;
    if (at < text.size() && text[at] == '*') {
        ++at;
    } else {
        while (at < text.size() && IsNameChar(text[at])) rule.tag += text[at++];
    }
    while (at < text.size()) {
        const char kind = text[at++];
        std::string name;
        while (at < text.size() && IsNameChar(text[at])) name += text[at++];
        // Combinators, attribute tests and pseudo-classes end here: "g rect" fails at the space,
        // which is neither a dot nor a hash.
        if (name.empty() || (kind != '.' && kind != '#')) return std::nullopt;
        if (kind == '#') {
            if (!rule.id.empty()) return std::nullopt;
            rule.id = name;
        } else {
            rule.classes.push_back(name);
        }
    }
    if (text.empty()) return std::nullopt;
    // Weights id over class over element name, as CSS does: "path.a#x" gives 10000 + 100 + 1 =
    // 10101.
    rule.specificity = (rule.id.empty() ? 0 : 10000) + 100 * static_cast<int>(rule.classes.size()) +
                       (rule.tag.empty() ? 0 : 1);
    return rule;
}

std::vector<std::string> ClassesOf(const pugi::xml_node& node) {
    std::vector<std::string> classes;
    const std::string text = node.attribute("class").value();
    for (size_t at = 0; at < text.size();) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at) classes.push_back(text.substr(at, end - at));
        at = end;
    }
    return classes;
}

}  // namespace

// Splits a sheet into rules of the form "selectors { declarations }" and passes each to AddRules.
// At-rules are stepped over with their content.
void Parser::ReadStyleSheet(const pugi::xml_node& style) {
    std::string text;
    for (pugi::xml_node part = style.first_child(); part; part = part.next_sibling()) {
        // The text may be plain, wrapped in CDATA or a mix, with XML comments between the pieces,
        // so the parts are joined first.
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            text += part.value();
    }
    const std::string css = WithoutComments(text);
    for (size_t at = 0; at < css.size();) {
        const size_t open = css.find('{', at);
        const size_t semicolon = css.find(';', at);
        const std::string head = Trim(
            std::string_view(css).substr(at, (open == std::string::npos ? css.size() : open) - at));
        // npos is the largest value, so a semicolon also counts as first when no brace follows at
        // all. With neither found, the comparison is false and the loop ends below.
        if (head.starts_with("@") && semicolon < open) {  // @import, @charset, ...
            Warn("style sheet at-rules");
            at = semicolon + 1;
            continue;
        }
        if (open == std::string::npos) break;
        if (head.starts_with("@")) {  // @media, @font-face, ...: skipped with what they hold
            Warn("style sheet at-rules");
            int level = 0;
            size_t end = open;
            // Counts braces to find the one that closes the block: for "@media x {a{} b{}}" the
            // level goes 1, 2, 1, 2, 1, 0. A block left open runs to the end of the sheet and ends
            // the loop.
            for (; end < css.size(); ++end) {
                if (css[end] == '{') ++level;
                if (css[end] == '}' && --level == 0) break;
            }
            at = end + 1;
            continue;
        }
        const size_t close = css.find('}', open);
        AddRules(head, css.substr(open + 1,
                                  (close == std::string::npos ? css.size() : close) - open - 1));
        if (close == std::string::npos) break;
        at = close + 1;
    }
}

// Files one rule for each selector of a comma-separated list, each with its own copy of the
// declarations. A selector that is not supported is left out without affecting the others.
void Parser::AddRules(const std::string& selectors, const std::string& declarations) {
    for (size_t at = 0; at <= selectors.size();) {
        // min turns a missing comma into the end of the text. Adding 1 to npos would wrap to 0 and
        // start the list over without end.
        const size_t comma = std::min(selectors.find(',', at), selectors.size());
        const std::string text = Trim(std::string_view(selectors).substr(at, comma - at));
        at = comma + 1;
        if (text.empty()) continue;
        auto rule = FlatSelector(text);
        if (!rule) {
            Warn("style sheet selectors other than an element, classes and an id");
            continue;
        }
        // The count runs over all sheets of the document, so it also serves as the order between
        // rules of different sheets.
        if (++ruleCount_ > kMaxRules) {
            Warn("style sheet rules past the first " + std::to_string(kMaxRules));
            return;
        }
        rule->order = ruleCount_;
        rule->declarations = declarations;
        // Each rule is filed once, under its most selective part: "path.a#x" goes under "#x" and
        // ".a.b" under ".a". ApplySheet looks up the same keys and must change together with this.
        const std::string key = !rule->id.empty()        ? "#" + rule->id
                                : !rule->classes.empty() ? "." + rule->classes.front()
                                : rule->tag.empty()      ? "*"
                                                         : rule->tag;
        rules_.emplace(key, std::move(*rule));
    }
}

void Parser::ApplyDeclarations(const std::string& css, Style& style, float& opacity) {
    for (size_t at = 0; at < css.size();) {
        const size_t semi = std::min(css.find(';', at), css.size());
        std::string decl = css.substr(at, semi - at);
        // The mark is cut off so that it does not end up in the value.
        if (const size_t bang = decl.find("!important"); bang != std::string::npos)
            decl.erase(bang);
        // Splits at the first colon, so colons within the value survive. A piece without one is
        // ignored.
        if (const size_t colon = decl.find(':'); colon != std::string::npos) {
            ApplyStyle(Lower(Trim(decl.substr(0, colon))), decl.substr(colon + 1), style, opacity);
        }
        at = semi + 1;
    }
}

void Parser::ApplySheet(const pugi::xml_node& node, const std::string& tag, Style& style,
                        float& opacity) {
    if (rules_.empty()) return;
    const std::string id = node.attribute("id").value();
    const std::vector<std::string> classes = ClassesOf(node);
    std::vector<const SheetRule*> matching;
    // The key only finds candidates; the whole selector is tested here, since a rule filed under
    // its id may also ask for a tag and classes.
    const auto collect = [&](const std::string& key) {
        const auto [first, last] = rules_.equal_range(key);
        for (auto it = first; it != last; ++it) {
            const SheetRule& rule = it->second;
            const bool matches =
                (rule.tag.empty() || rule.tag == tag) && (rule.id.empty() || rule.id == id) &&
                std::all_of(rule.classes.begin(), rule.classes.end(), [&](const std::string& c) {
                    return std::find(classes.begin(), classes.end(), c) != classes.end();
                });
            // An element can name a class twice, which would collect its rules twice, and a
            // repeated opacity would multiply in twice.
            if (matches && std::find(matching.begin(), matching.end(), &rule) == matching.end())
                matching.push_back(&rule);
        }
    };
    collect("*");
    collect(tag);
    if (!id.empty()) collect("#" + id);
    for (const std::string& c : classes) collect("." + c);
    // The weakest rule is applied first so that stronger ones overwrite it. The order numbers are
    // all different, so the result does not depend on how sort treats equals.
    std::sort(matching.begin(), matching.end(), [](const SheetRule* x, const SheetRule* y) {
        return x->specificity != y->specificity ? x->specificity < y->specificity
                                                : x->order < y->order;
    });
    for (const SheetRule* rule : matching) ApplyDeclarations(rule->declarations, style, opacity);
}

void Parser::ElementStyle(const pugi::xml_node& node, const std::string& tag, Style& style,
                          float& opacity) {
    // Neither is handed down: each element starts out displayed.
    style.displayNone = false;
    // The order of these three steps is the precedence, as later values replace earlier ones.
    for (const pugi::xml_attribute& a : node.attributes())
        ApplyStyle(a.name(), a.value(), style, opacity);
    ApplySheet(node, tag, style, opacity);
    ApplyDeclarations(node.attribute("style").value(), style, opacity);
}

void Parser::Children(const pugi::xml_node& node, const Affine& m, const Style& style,
                      float opacity, VectorNode& group, int depth) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        Element(child, m, style, opacity, group, depth + 1);
}

namespace {

// The four numbers of an element's viewBox (x, y, width, height); nothing without all four.
std::optional<std::array<float, 4>> ViewBoxOf(const pugi::xml_node& node) {
    Numbers numbers(node.attribute("viewBox").value());
    std::array<float, 4> box{};
    for (float& v : box) {
        const auto n = numbers.Number();
        if (!n) return std::nullopt;
        v = *n;
    }
    return box;
}

// Where a symbol's viewBox goes in the viewport a use gives it (preserveAspectRatio: an
// alignment, or none, and meet or slice).
Affine ViewBoxPlacement(const std::array<float, 4>& box, float width, float height,
                        const std::string& aspect) {
    // Without a usable size there is no scale to work out, so only the box's origin is moved to
    // zero.
    if (box[2] <= 0 || box[3] <= 0 || width <= 0 || height <= 0)
        return Affine{1, 0, 0, 1, -box[0], -box[1]};
    float sx = width / box[2], sy = height / box[3];
    float tx = 0, ty = 0;
    if (aspect.find("none") == std::string::npos) {
        // A box of 10 by 20 in a viewport of 100 by 100 could scale by 10 or 5. Meet takes 5 so
        // that all of it fits, leaving 50 spare across and a tx of 25 when centered. Slice takes
        // 10, and the spare height becomes -100, so it overflows equally above and below.
        const float s =
            aspect.find("slice") != std::string::npos ? std::max(sx, sy) : std::min(sx, sy);
        const float spareX = width - box[2] * s, spareY = height - box[3] * s;
        tx = aspect.find("xMin") != std::string::npos   ? 0
             : aspect.find("xMax") != std::string::npos ? spareX
                                                        : spareX / 2;
        ty = aspect.find("YMin") != std::string::npos   ? 0
             : aspect.find("YMax") != std::string::npos ? spareY
                                                        : spareY / 2;
        sx = sy = s;
    }
    // The origin is subtracted after scaling, which puts the box's corner exactly at (tx, ty).
    return Affine{sx, 0, 0, sy, tx - box[0] * sx, ty - box[1] * sy};
}

}  // namespace

// Draws a symbol's children for one use. The symbol's own style is applied on top of what it
// inherits from the use, whose opacity is already included.
void Parser::UseSymbol(const pugi::xml_node& use, const pugi::xml_node& symbol,
                       const Affine& placed, Style style, float opacity, VectorNode& group,
                       int depth) {
    ElementStyle(symbol, "symbol", style, opacity);
    if (style.displayNone) return;
    const auto box = ViewBoxOf(symbol);
    // The size on the use comes before the one on the symbol, and percentages are passed over.
    // With neither, the viewBox's own size is the fallback, which gives a scale of 1.
    const auto size = [](const pugi::xml_node& a, const pugi::xml_node& b, const char* name,
                         float fallback) {
        for (const pugi::xml_node& n : {a, b}) {
            const char* v = n.attribute(name).value();
            if (*v && v[std::strlen(v) - 1] != '%')
                return FiniteOr(std::strtof(v, nullptr), fallback);
        }
        return fallback;
    };
    Affine m = placed;
    if (box) {
        m = m * ViewBoxPlacement(*box, size(use, symbol, "width", (*box)[2]),
                                 size(use, symbol, "height", (*box)[3]),
                                 symbol.attribute("preserveAspectRatio").value());
    }
    m = m * ParseTransform(symbol.attribute("transform").value());
    Children(symbol, m, style, opacity, group, depth);
}

void Parser::Element(const pugi::xml_node& node, const Affine& parentMatrix, Style style,
                     float opacity, VectorNode& parent, int depth) {
    // Text and comments are nodes too and end here. The depth limit stops a group that uses
    // itself, but two such uses double the work at each level, so the element count below is
    // needed as well.
    if (node.type() != pugi::node_element || depth > 64) return;
    if (++elements_ > kMaxElements) {
        Warn("an element past the first " + std::to_string(kMaxElements) + " (uses counted)");
        return;
    }
    const std::string tag = LocalName(node);
    // These draw nothing where they stand. Symbols and gradients are reached through ids_ when
    // something refers to them, so they need no warning here.
    static const std::set<std::string> hidden = {
        "defs",   "title",    "desc", "metadata", "style",  "linearGradient", "radialGradient",
        "symbol", "clipPath", "mask", "pattern",  "filter", "namedview",      "marker"};
    if (hidden.contains(tag)) {
        if (tag == "clipPath" || tag == "mask" || tag == "pattern" || tag == "filter") Warn(tag);
        return;
    }
    // style and opacity are this call's own copies, so changing them does not affect the siblings.
    ElementStyle(node, tag, style, opacity);
    if (style.displayNone) return;
    Affine m = parentMatrix * ParseTransform(node.attribute("transform").value());
    if (tag == "svg" || tag == "g" || tag == "a") {
        auto group = std::make_unique<VectorNode>();
        group->id = node.attribute("id").value();
        Children(node, m, style, opacity, *group, depth);
        parent.children.push_back(std::move(group));
    } else if (tag == "use") {
        std::string ref = node.attribute("href").value();
        if (ref.empty()) ref = node.attribute("xlink:href").value();
        // Only references within the document, written "#id", can be found.
        auto it = ref.starts_with("#") ? ids_.find(ref.substr(1)) : ids_.end();
        if (it == ids_.end()) {
            Warn("use of a reference that is not in the drawing");
            return;
        }
        const float x = FiniteOr(node.attribute("x").as_float(), 0),
                    y = FiniteOr(node.attribute("y").as_float(), 0);
        // The use's x and y act as a shift inside its own transform, so they are scaled and turned
        // along with the content.
        const Affine placed = m * Affine{1, 0, 0, 1, x, y};
        auto group = std::make_unique<VectorNode>();
        group->id = node.attribute("id").value();
        // Element returns at once for a symbol, so a symbol goes to UseSymbol, and the count and
        // depth checks that Element would have made are repeated here.
        if (LocalName(it->second) == "symbol") {
            if (++elements_ > kMaxElements || depth + 1 > 64) return;
            UseSymbol(node, it->second, placed, style, opacity, *group, depth + 1);
        } else {
            // Anything else is drawn as if it were a child of the use, inheriting the use's style,
            // opacity and placement.
            Element(it->second, placed, style, opacity, *group, depth + 1);
        }
        parent.children.push_back(std::move(group));
    } else if (tag == "path" || tag == "rect" || tag == "circle" || tag == "ellipse" ||
               tag == "line" || tag == "polyline" || tag == "polygon") {
        // Visibility is tested only at the shapes, because a group must be walked even when
        // hidden: elements inside it can turn themselves visible again.
        if (style.visible) Shape(node, tag, m, style, opacity, parent);
    } else {
        Warn("the element <" + tag + ">");
    }
}

// The root <svg> element, or an empty node and the reason in error.
pugi::xml_node SvgRoot(pugi::xml_document& xml, std::string_view svg, std::string* error) {
    // The returned node is a handle into xml, so the caller owns the document and must keep it as
    // long as the node is used.
    const pugi::xml_parse_result result = xml.load_buffer(svg.data(), svg.size());
    if (!result) {
        if (error)
            *error = std::string("not XML: ") + result.description() + " at byte " +
                     std::to_string(result.offset);
        return {};
    }
    pugi::xml_node root = xml.document_element();
    std::string rootName = root.name();
    // The root may carry a namespace prefix, as in "x:svg".
    if (rootName != "svg" && !rootName.ends_with(":svg")) {
        if (error) *error = "the document is not an SVG drawing";
        return {};
    }
    return root;
}

// The drawing's size, from the viewBox or else width and height, and where its origin goes.
struct Canvas {
    float width = 0, height = 0;
    Affine start;
};

Canvas CanvasOf(pugi::xml_node root) {
    // The viewBox wins over width and height: "0 0 24 24" with a width of 48 still gives a drawing
    // 24 wide. A size that is missing or not finite becomes 0.
    const auto vb = ViewBoxOf(root);
    if (!vb)
        return {FiniteOr(root.attribute("width").as_float(0), 0),
                FiniteOr(root.attribute("height").as_float(0), 0),
                {}};
    // The viewBox's origin is the drawing's origin.
    return {(*vb)[2], (*vb)[3], Affine{1, 0, 0, 1, -(*vb)[0], -(*vb)[1]}};
}

}  // namespace

std::optional<VectorScene> SvgParser::Parse(std::string_view svg, const FlattenOptions& options,
                                            std::string* error) {
    pugi::xml_document xml;
    pugi::xml_node root = SvgRoot(xml, svg, error);
    if (!root) return std::nullopt;
    const Canvas canvas = CanvasOf(root);
    VectorScene scene;
    scene.width = canvas.width;
    scene.height = canvas.height;
    Parser parser(options, scene);
    // Must come before Element, which would otherwise find no ids and no style rules.
    parser.Index(root);
    // The root is drawn like any group, so scene.root gets one child node for the <svg> element
    // itself.
    parser.Element(root, canvas.start, Style{}, 1, *scene.root, 0);
    return scene;
}

// Shares SvgRoot and CanvasOf with Parse, so it reports the same size and the same errors without
// building any shapes.
std::optional<Vector2> SvgParser::Size(std::string_view svg, std::string* error) {
    pugi::xml_document xml;
    pugi::xml_node root = SvgRoot(xml, svg, error);
    if (!root) return std::nullopt;
    const Canvas canvas = CanvasOf(root);
    return Vector2{canvas.width, canvas.height};
}

}  // namespace sparvo
