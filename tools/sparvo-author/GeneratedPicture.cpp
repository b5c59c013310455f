/*
 * Builds a rosette of sequins from a count, a number of colors and a grid step, and writes it as a
 * picture document. ReadArguments fills a GeneratedPicture, whose Make picks the grid points
 * nearest the centre, takes the farthest of them as the rim and colors each point by its ring.
 * Nothing random enters, and points at equal distance are told apart by column and row, so the
 * result rests on the numbers alone.
 */
#include "GeneratedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "Content.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/NumberText.h"
#include "platform/storage/Files.h"

namespace sparvo::author {

namespace {

constexpr double kStepToSize = 1.2;  // a sequin is 1.2 grid steps across, as the sampler makes it
constexpr int kPetals = 12;
constexpr double kScallop = 0.35;  // how far a ring's edge waves, in rings

// One point of the staggered grid: column i at x = i steps, odd columns half a step higher.
struct GridPoint {
    int32_t column = 0;
    int32_t row = 0;
    double x = 0, y = 0;
    double distanceSquared = 0;
};

// Covers the square from -halfWidth to halfWidth on both axes. The one step added to the reach
// makes up for the half step by which odd columns are lifted off the lower edge. With step 0.5 and
// halfWidth 2 the reach is 5, which gives 11 x 11 = 121 points.
std::vector<GridPoint> GridAround(double step, double halfWidth) {
    const auto reach = static_cast<int32_t>(std::ceil(halfWidth / step)) + 1;
    std::vector<GridPoint> points;
    points.reserve(static_cast<size_t>(2 * reach + 1) * static_cast<size_t>(2 * reach + 1));
    for (int32_t i = -reach; i <= reach; ++i) {
        // For a negative odd column i % 2 is -1, so the test is against 0 and not against 1.
        const double lift = i % 2 != 0 ? 0.5 : 0;
        for (int32_t j = -reach; j <= reach; ++j) {
            GridPoint p{i, j, i * step, (j + lift) * step, 0};
            p.distanceSquared = p.x * p.x + p.y * p.y;
            points.push_back(p);
        }
    }
    return points;
}

// The `count` grid points nearest the centre (ties by column, then row), in column order.
std::vector<GridPoint> NearestGridPoints(size_t count, double step) {
    // Each point stands for one square step of area, so a disc of `count` points has a radius of
    // sqrt(count / pi) steps; three more allow for its uneven rim. For 314 points that is about 10
    // + 3 = 13 steps.
    double halfWidth = std::sqrt(static_cast<double>(count) / std::numbers::pi) * step + 3 * step;
    for (;;) {
        std::vector<GridPoint> points = GridAround(step, halfWidth);
        const double inscribed = halfWidth * halfWidth;
        const auto inside = std::count_if(points.begin(), points.end(), [&](const GridPoint& p) {
            return p.distanceSquared <= inscribed;
        });
        // Every point outside the square lies farther than `halfWidth`: with `count` points
        // inside the inscribed disc, the nearest `count` are all in the square.
        if (static_cast<size_t>(inside) < count) {
            halfWidth *= 2;
            continue;
        }
        const auto nearer = [](const GridPoint& a, const GridPoint& b) {
            if (a.distanceSquared != b.distanceSquared)
                return a.distanceSquared < b.distanceSquared;
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        };
        const auto end = points.begin() + static_cast<std::ptrdiff_t>(count);
        // Puts the nearest `count` points in front, in no set order, which is cheaper than sorting
        // them all by distance. The tie rule leaves no two points equal, so which of them are kept
        // at the rim is fixed. The sort that follows brings back the column order.
        std::nth_element(points.begin(), end, points.end(), nearer);
        points.erase(end, points.end());
        std::sort(points.begin(), points.end(), [](const GridPoint& a, const GridPoint& b) {
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        });
        return points;
    }
}

// The ring of a point: rings of equal area from the centre out, their edges scalloped.
int RingOf(const GridPoint& p, double outerSquared, int rings) {
    // Area grows with the squared distance, so equal slices of this ratio are rings of equal area.
    // A lone point at the centre makes outerSquared 0, and the test avoids dividing by it.
    const double area = outerSquared > 0 ? p.distanceSquared / outerSquared : 0;
    // Divided by `rings` here and multiplied by it below, the wave moves an edge by up to 0.35 of
    // a ring however many there are. With 8 rings, a point at area 0.5 gives 4.35 and ring 4 where
    // the cosine is 1, but 3.65 and ring 3 where it is -1.
    const double wave = kScallop / rings * std::cos(kPetals * std::atan2(p.y, p.x));
    const auto ring = static_cast<int>(std::floor((area + wave) * rings));
    // The wave can push a point near the centre below 0, and a rim point, at area 1, can reach
    // `rings` itself; both are brought back to a ring that exists.
    return std::clamp(ring, 0, rings - 1);
}

struct Arguments {
    GeneratedPicture picture;
    std::string out;
};

std::optional<Arguments> ReadArguments(const std::vector<std::string>& args, std::string& error) {
    Arguments read;
    // A count that is given is at least 1, so a -1 still here after the loop means that --sequins
    // was missing.
    read.picture.sequins = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue) {
            read.out = args[++i];
        } else if (a == "--sequins" && hasValue) {
            auto n = NumberText::ParseInt(args[++i]);
            if (!n || *n < 1 || *n > GeneratedPicture::kMostSequins) {
                error = "--sequins takes a whole number from 1 to " +
                        std::to_string(GeneratedPicture::kMostSequins);
                return std::nullopt;
            }
            read.picture.sequins = *n;
        } else if (a == "--colors" && hasValue) {
            auto n = NumberText::ParseInt(args[++i]);
            if (!n || *n < 1 || *n > GeneratedPicture::kMostColors) {
                error = "--colors takes a whole number from 1 to " +
                        std::to_string(GeneratedPicture::kMostColors);
                return std::nullopt;
            }
            read.picture.colors = *n;
        } else if (a == "--step" && hasValue) {
            auto step = NumberText::ParseFloat(args[++i]);
            const float least = SequinDocument::kMinSequinSize;
            // Sequins are 1.2 steps across, so the limit on their size is divided by 1.2 to become
            // a limit on the step.
            const float most = SequinDocument::kMaxSequinSize / static_cast<float>(kStepToSize);
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!step || !(*step >= least && *step <= most)) {
                error = "--step takes a length from " + NumberText::Float(least) + " to " +
                        NumberText::Float(most) + " board units";
                return std::nullopt;
            }
            read.picture.step = *step;
        } else {
            error = "unexpected argument " + a + " (see --help)";
            return std::nullopt;
        }
    }
    if (read.picture.sequins < 0 || read.out.empty()) {
        error = "generate needs --sequins N and -o FILE";
        return std::nullopt;
    }
    return read;
}

}  // namespace

// The disc's area shared out among the sequins gives each one square step: pi * 2.2 * 2.2 is about
// 15.2, and for 2000 sequins the root of 15.2 / 2000 is about 0.087. A count below 1 is taken as
// 1, which keeps the division defined.
float GeneratedPicture::FittingStep(int sequins) {
    const double radius = kPictureUnits / 2.0;
    return static_cast<float>(std::sqrt(std::numbers::pi * radius * radius / std::max(1, sequins)));
}

// Built on the first call and kept from then on. Make indexes it by ring without a check, so it
// must hold at least kMostColors entries, and each text must parse, since the result is
// dereferenced at once.
const std::vector<Color>& GeneratedPicture::Palette() {
    static const std::vector<Color> palette = [] {
        std::vector<Color> colors;
        for (const char* text :
             {"FFCC4D", "DD2E44", "3B88C3", "77B255", "F4900C", "744EAA", "EA596E", "55ACEE",
              "F5F8FA", "5C913B", "C1694F", "AA8DD8", "99AAB5", "FFE8B6", "8A4B38", "292F33"})
            colors.push_back(*ColorText::ParseHtml(std::string("#") + text));
        return colors;
    }();
    return palette;
}

SequinDocument GeneratedPicture::Make() const {
    const double gridStep = step > 0 ? step : FittingStep(sequins);
    const std::vector<GridPoint> points =
        NearestGridPoints(static_cast<size_t>(std::max(0, sequins)), gridStep);
    double outerSquared = 0;
    // The rim is measured on the points kept, so the rings are spread over the rosette as it
    // really came out.
    for (const GridPoint& p : points) outerSquared = std::max(outerSquared, p.distanceSquared);
    // Clamped again because the struct can be filled without ReadArguments, and a larger number
    // would index past the palette.
    const int rings = std::clamp(colors, 1, kMostColors);
    SequinDocument doc;
    doc.sequinSize = static_cast<float>(gridStep * kStepToSize);
    doc.sequins.reserve(points.size());
    for (const GridPoint& p : points) {
        SequinInfo info;
        info.pos = {static_cast<float>(p.x), static_cast<float>(p.y)};
        info.color = Palette()[static_cast<size_t>(RingOf(p, outerSquared, rings))];
        doc.sequins.push_back(info);
    }
    return doc;
}

int GenerateDocument(const std::vector<std::string>& args) {
    std::string error;
    auto read = ReadArguments(args, error);
    if (!read) return Fail(kUsage, error);
    const SequinDocument doc = read->picture.Make();
    if (!Files::WriteAtomic(read->out, doc.Write(false), &error))
        return Fail(1, "cannot write " + read->out + ": " + error);
    std::printf("%s: %zu sequins in %zu colors, size %s\n", read->out.c_str(), doc.sequins.size(),
                ColorsOf(doc).size(), NumberText::Float(doc.sequinSize).c_str());
    return 0;
}

}  // namespace sparvo::author
