/*
 * Decodes PNG or JPEG bytes into a bitmap and turns a bitmap into a sequin document. MakeDocument
 * lays the photo on the board, searches for a grid step that fits the wanted count, reads a small
 * block of pixels for each grid point, clusters a sample of them in Lab and gives each sequin the
 * class most of its pixels fall in. Centres and class colors are tied together by index, and one
 * LabCache serves the whole run. The random generator has a fixed seed, so repeating a call with
 * the same input gives the same picture.
 */
#include "creation/PhotoPicture.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

#include "creation/LookAlikeColors.h"
#include "platform/codec/Color32.h"
#include "platform/codec/ColorDifference.h"
#include "platform/codec/Png.h"

namespace sparvo {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The product is reached only when both sides are within the limit, so it is at most 16384 * 16384
// and cannot overflow. 8000 x 5000 is exactly 40 million and passes; 16384 x 16384 passes the side
// test and fails on pixels.
bool WithinLimits(int64_t width, int64_t height, std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "the picture is empty");
        return false;
    }
    if (width > PhotoPicture::kLargestSide || height > PhotoPicture::kLargestSide ||
        width * height > PhotoPicture::kMostPixels) {
        SetError(error, "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels, larger than the " +
                            std::to_string(PhotoPicture::kLargestSide) +
                            " pixels a side and 40 million pixels that can be taken");
        return false;
    }
    return true;
}

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

std::optional<Bitmap> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
    // The size stands in the header chunk that follows the signature: it is checked before
    // anything else is read.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 &&
        !WithinLimits(BigEndian(bytes, 16), BigEndian(bytes, 20), error))
        return std::nullopt;
    // A second check with libpng's own reading of the header, for data the test above did not
    // match. Only the size is wanted here; the pixels come from Png::Decode.
    png_image header;
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, bytes.data(), bytes.size())) {
        SetError(error, std::string("the PNG picture is damaged: ") + header.message);
        return std::nullopt;
    }
    const int64_t width = header.width, height = header.height;
    png_image_free(&header);
    if (!WithinLimits(width, height, error)) return std::nullopt;
    std::string reason;
    auto image = Png::Decode(bytes, &reason);
    if (!image) SetError(error, "the PNG picture is damaged: " + reason);
    return image;
}

// libjpeg reports a damaged file by calling its error exit, which must not return: it jumps back
// to the decoder, which then frees what it made.
struct JpegErrors {
    // Must stay the first member: OnJpegError gets a pointer to it and casts that to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

// Warnings and traces are dropped, so only what libjpeg treats as an error ends a decode.
void OnJpegMessage(j_common_ptr, int) {}

// Long sides past this are decoded at a half, a quarter or an eighth of their size.
constexpr unsigned kDecodedSide = 4096;

// What the JPEG decoder hands back; it lives in the caller, so that a jump out of the decoder
// leaves nothing of its own behind.
struct JpegResult {
    Bitmap image;
    unsigned width = 0, height = 0;  // as the file gives them
    bool tooLarge = false;
    char message[JMSG_LENGTH_MAX] = {};
};

bool DecodeJpegInto(const uint8_t* data, size_t size, JpegResult& result) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    errors.message[0] = 0;
    // setjmp returns 0 here at first; an error in a libjpeg call below lands here again with 1. It
    // has to be set before those calls, as OnJpegError would otherwise jump to an unset buffer.
    if (setjmp(errors.back)) {
        std::memcpy(result.message, errors.message, sizeof result.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    result.width = info.image_width;
    result.height = info.image_height;
    if (info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<unsigned>(PhotoPicture::kLargestSide) ||
        info.image_height > static_cast<unsigned>(PhotoPicture::kLargestSide)) {
        result.tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    const unsigned side = std::max(info.image_width, info.image_height);
    // Shrinking inside the decoder keeps the full-size pixels out of memory: a side of 4096 stays
    // whole, 6000 is halved to 3000 and 12000 is quartered to 3000.
    info.scale_num = 1;
    info.scale_denom = side > 4 * kDecodedSide   ? 8
                       : side > 2 * kDecodedSide ? 4
                       : side > kDecodedSide     ? 2
                                                 : 1;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    result.image.width = static_cast<int>(info.output_width);
    result.image.height = static_cast<int>(info.output_height);
    result.image.rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.image.rgba.data() +
                       static_cast<size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Bitmap> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
    JpegResult result;
    if (!DecodeJpegInto(bytes.data(), bytes.size(), result)) {
        if (result.tooLarge) {
            // Called for its message: a zero or overlong side fails here as well.
            WithinLimits(result.width, result.height, error);
        } else {
            SetError(error, std::string("the JPEG picture is damaged: ") + result.message);
        }
        return std::nullopt;
    }
    // A member is not moved out by itself on return; without the move all pixels would be copied.
    return std::move(result.image);
}

// ---- The picture ----

constexpr float kPictureUnits = 4.4f;     // the longer side, in board units
constexpr float kSequinStepScale = 1.2f;  // a sequin's size over the grid step, as sampled
constexpr int kCellSamples = 5;           // pixels read across each sequin's cell, each way
constexpr size_t kMostTrainingSamples = 20000;
constexpr int kMostIterations = 30;

struct Layout {
    float halfWidth, halfHeight;  // the photo on the board, centred on the origin
    float unitsPerPixel;
};

// The grid points of the sampler's staggered lattice with this step that lie on the photo: the
// columns from −a to a, every other one shifted half a step, as the drawing sampler lays them.
template <typename Visit>
void ForEachGridPoint(const Layout& layout, float step, Visit&& visit) {
    const float a = kPictureUnits / 2;
    int column = 0;
    // x is worked out from the column number each time, so rounding errors do not add up. Columns
    // beside the photo still count, which keeps the half-step shift on the same columns whatever
    // the photo's width.
    for (float x = -a; x <= a; x = -a + step * static_cast<float>(++column)) {
        if (std::fabs(x) > layout.halfWidth) continue;
        const float offset = column % 2 == 0 ? step * 0.5f : 0;
        const float lowest = offset - a, highest = a + offset;
        const float from = std::max(lowest, -layout.halfHeight);
        // The first row at or above the photo's lower edge. With step 0.1 and halfHeight 1.65, an
        // even column starts at -2.15 and its row 5 lies on the edge; the 1e-4 keeps that row when
        // the division comes out slightly over 5.
        const auto first = static_cast<int>(std::ceil((from - lowest) / step - 1e-4f));
        for (int row = first;; ++row) {
            const float y = lowest + step * static_cast<float>(row);
            if (y > highest || y > layout.halfHeight) break;
            visit(Vector2{x, y});
        }
    }
}

size_t GridCount(const Layout& layout, float step) {
    size_t count = 0;
    ForEachGridPoint(layout, step, [&](Vector2) { ++count; });
    return count;
}

// The smallest step whose grid on the photo holds no more than `sequins` points.
float StepFor(const Layout& layout, int sequins) {
    // Half the step at which the photo's area divided by the squared step equals the wanted count,
    // so about four times too many points. For a 4.4 x 3.3 photo and 1000 sequins that is 0.1205 /
    // 2 = 0.06.
    float lo =
        std::sqrt(4 * layout.halfWidth * layout.halfHeight / static_cast<float>(sequins)) / 2;
    float hi = kPictureUnits;
    for (int i = 0; i < 40; ++i) {
        // lo stays on the side with too many points and hi on the side that fits, which is why hi
        // is returned. It starts at the full picture length, where only a few points remain.
        const float mid = (lo + hi) / 2;
        (GridCount(layout, mid) > static_cast<size_t>(sequins) ? lo : hi) = mid;
    }
    return hi;
}

// The opaque pixels read across one sequin's cell.
std::vector<Color32> CellPixels(const Bitmap& photo, const Layout& layout, Vector2 centre,
                                float step) {
    std::vector<Color32> pixels;
    for (int i = 0; i < kCellSamples; ++i) {
        for (int j = 0; j < kCellSamples; ++j) {
            // The samples sit in the middle of fifths: -0.4, -0.2, 0, 0.2 and 0.4 of a step from
            // the centre.
            const float fx = (static_cast<float>(i) + 0.5f) / kCellSamples - 0.5f;
            const float fy = (static_cast<float>(j) + 0.5f) / kCellSamples - 0.5f;
            const float bx = centre.x + fx * step, by = centre.y + fy * step;
            // A cell at the border reaches past the photo; the clamp makes it repeat the edge
            // pixels.
            const int px =
                std::clamp(static_cast<int>((bx + layout.halfWidth) / layout.unitsPerPixel), 0,
                           photo.width - 1);
            const int py =
                std::clamp(static_cast<int>((layout.halfHeight - by) / layout.unitsPerPixel), 0,
                           photo.height - 1);
            const size_t at = photo.PixelIndex(px, py);
            const Color32 c{photo.rgba[at], photo.rgba[at + 1], photo.rgba[at + 2],
                            photo.rgba[at + 3]};
            // Alpha below 128 counts as transparent; the rest is made fully opaque, so alpha plays
            // no part in the color classes.
            if (c.a >= 128) pixels.push_back({c.r, c.g, c.b, 255});
        }
    }
    return pixels;
}

// Left squared: the order is the same for Nearest, and Seeds weighs by the square.
double Distance2(const ColorDifference::Lab& x, const ColorDifference::Lab& y) {
    const double dl = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// An equal distance goes to the lower index. The answer is a valid index only if there is at least
// one centre, which Seeds provides for.
size_t Nearest(const std::vector<ColorDifference::Lab>& centres, const ColorDifference::Lab& p) {
    size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t c = 0; c < centres.size(); ++c) {
        const double d = Distance2(centres[c], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// k-means++ seeds: each next one drawn with a chance that grows with the square of its distance
// to the nearest seed so far; fewer than k when the samples hold fewer distinct colors.
std::vector<ColorDifference::Lab> Seeds(const std::vector<ColorDifference::Lab>& samples, int k,
                                        std::mt19937& random) {
    // samples must not be empty, or the remainder divides by zero; MakeDocument sees to it by
    // refusing a photo without cells.
    std::vector<ColorDifference::Lab> seeds = {samples[random() % samples.size()]};
    std::vector<double> nearest(samples.size(), std::numeric_limits<double>::max());
    while (static_cast<int>(seeds.size()) < k) {
        double total = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Only the newest seed has to be compared, as the minimum over the earlier ones is
            // already stored.
            nearest[i] = std::min(nearest[i], Distance2(samples[i], seeds.back()));
            total += nearest[i];
        }
        if (total <= 1e-9) break;
        // A walk along the weights: with squared distances 0, 1, 3 and a pick of 2.5, the pick
        // goes to 2.5, 1.5 and -1.5, so the third sample is taken. The last sample is the fallback
        // when rounding leaves the pick above zero.
        double pick = std::uniform_real_distribution<double>(0, total)(random);
        size_t chosen = samples.size() - 1;
        for (size_t i = 0; i < samples.size(); ++i) {
            pick -= nearest[i];
            if (pick <= 0 && nearest[i] > 0) {
                chosen = i;
                break;
            }
        }
        seeds.push_back(samples[chosen]);
    }
    return seeds;
}

std::vector<ColorDifference::Lab> KMeans(const std::vector<ColorDifference::Lab>& samples, int k) {
    std::mt19937 random(20261223);
    std::vector<ColorDifference::Lab> centres = Seeds(samples, k, random);
    std::vector<size_t> owner(samples.size(), 0);
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        // owner starts as all zeros, so a first pass that puts everything in class 0 would look
        // settled; it is counted as a move to get the means computed at least once.
        bool moved = iteration == 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const size_t c = Nearest(centres, samples[i]);
            moved = moved || c != owner[i];
            owner[i] = c;
        }
        if (!moved) break;
        std::vector<ColorDifference::Lab> sums(centres.size());
        std::vector<size_t> counts(centres.size(), 0);
        for (size_t i = 0; i < samples.size(); ++i) {
            sums[owner[i]].L += samples[i].L;
            sums[owner[i]].a += samples[i].a;
            sums[owner[i]].b += samples[i].b;
            ++counts[owner[i]];
        }
        for (size_t c = 0; c < centres.size(); ++c) {
            if (counts[c] == 0) continue;  // keeps its place; an empty class makes no color
            const auto n = static_cast<double>(counts[c]);
            centres[c] = {sums[c].L / n, sums[c].a / n, sums[c].b / n};
        }
    }
    return centres;
}

// Converts each distinct color once; the same pixels are looked up for training, for the class
// colors and for the votes. The references handed out stay valid while more colors are added, as
// unordered_map does not move its elements.
class LabCache {
public:
    const ColorDifference::Lab& Of(Color32 c) {
        auto [it, added] = cache_.try_emplace(c);
        if (added) it->second = ColorDifference::ToLab(c);
        return it->second;
    }

private:
    std::unordered_map<Color32, ColorDifference::Lab> cache_;
};

// A sequin's place and the pixels of its cell.
struct Cell {
    Vector2 pos;
    // opaque ones only; 13 to 25 of them in a kept cell
    std::vector<Color32> pixels;
};

// Each class's color: the mean, in sRGB, of the pixels that went to it.
std::vector<Color32> ClassColors(const std::vector<Cell>& cells,
                                 const std::vector<ColorDifference::Lab>& centres, LabCache& lab) {
    std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
    for (const Cell& cell : cells) {
        for (const Color32& p : cell.pixels) {
            auto& sum = sums[Nearest(centres, lab.Of(p))];
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            sum[3] += 1;
        }
    }
    std::vector<Color32> colors;
    for (const auto& sum : sums) {
        // A class without pixels comes out black instead of dividing by zero. It keeps its slot so
        // that indexes match the centres, and no cell votes for it, because the votes come from
        // the same pixels.
        const auto channel = [&](double v) {
            return static_cast<uint8_t>(
                std::clamp(std::lround(v / std::max(1.0, sum[3])), 0L, 255L));
        };
        colors.push_back({channel(sum[0]), channel(sum[1]), channel(sum[2]), 255});
    }
    return colors;
}

// The class most of a cell's pixels belong to.
size_t MostCommonClass(const Cell& cell, const std::vector<ColorDifference::Lab>& centres,
                       LabCache& lab) {
    std::vector<int> votes(centres.size(), 0);
    for (const Color32& p : cell.pixels) ++votes[Nearest(centres, lab.Of(p))];
    // max_element gives the first of equal counts, so votes of 10, 10 and 5 pick class 0.
    return static_cast<size_t>(std::max_element(votes.begin(), votes.end()) - votes.begin());
}

}  // namespace

std::optional<Bitmap> PhotoPicture::Decode(std::span<const uint8_t> bytes, std::string* error) {
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.empty()) {
        SetError(error, "the file is empty");
        return std::nullopt;
    }
    if (bytes.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return DecodePng(bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return DecodeJpeg(bytes, error);
    SetError(error, "the file is not a PNG or JPEG picture");
    return std::nullopt;
}

std::optional<SequinDocument> PhotoPicture::MakeDocument(const Bitmap& photo, int sequins,
                                                         int colors, std::string* error) {
    if (sequins < kLeastSequins || sequins > kMostSequins) {
        SetError(error, "the number of sequins is from 500 to 5000");
        return std::nullopt;
    }
    if (colors < kLeastColors || colors > kMostColors) {
        SetError(error, "the number of colors is from 5 to 24");
        return std::nullopt;
    }
    if (!WithinLimits(photo.width, photo.height, error)) return std::nullopt;
    // CellPixels reads rgba without bounds checks, so a buffer of another length has to stop here.
    if (photo.rgba.size() !=
        static_cast<size_t>(photo.width) * static_cast<size_t>(photo.height) * 4) {
        SetError(error, "the pixels do not fill the picture's size");
        return std::nullopt;
    }
    const float side = static_cast<float>(std::max(photo.width, photo.height));
    // For 4000 x 3000 pixels: halfWidth 2.2, halfHeight 1.65 and 0.0011 units per pixel.
    const Layout layout{kPictureUnits / 2 * static_cast<float>(photo.width) / side,
                        kPictureUnits / 2 * static_cast<float>(photo.height) / side,
                        kPictureUnits / side};
    const float step = StepFor(layout, sequins);
    std::vector<Cell> cells;
    ForEachGridPoint(layout, step, [&](Vector2 p) {
        Cell cell{p, CellPixels(photo, layout, p, step)};
        // A cell mostly transparent is left out of the picture.
        if (cell.pixels.size() * 2 > kCellSamples * kCellSamples) cells.push_back(std::move(cell));
    });
    if (cells.empty()) {
        SetError(error, "the picture has nothing opaque to make sequins of");
        return std::nullopt;
    }
    LabCache lab;
    std::vector<ColorDifference::Lab> training;
    size_t pixels = 0;
    for (const Cell& cell : cells) pixels += cell.pixels.size();
    // 5000 full cells hold 125000 pixels, so the stride is 6 and 20834 samples are taken. The
    // division rounds down, so the samples can go over kMostTrainingSamples, up to nearly twice.
    const size_t stride = std::max<size_t>(1, pixels / kMostTrainingSamples);
    size_t seen = 0;
    for (const Cell& cell : cells) {
        for (const Color32& p : cell.pixels)
            if (seen++ % stride == 0) training.push_back(lab.Of(p));
    }
    const std::vector<ColorDifference::Lab> centres = KMeans(training, colors);
    const std::vector<Color32> classColors = ClassColors(cells, centres, lab);
    SequinDocument doc;
    doc.sequinSize = step * kSequinStepScale;
    // The majority class is used, not the cell's mean, so a cell across an edge takes one side's
    // color instead of a blend.
    for (const Cell& cell : cells)
        doc.sequins.push_back(
            {cell.pos, classColors[MostCommonClass(cell, centres, lab)].ToColor()});
    MergeLookAlikeColors(doc.sequins);
    return doc;
}

std::optional<std::string> PhotoPicture::Make(const Bitmap& photo, int sequins, int colors,
                                              std::string* error) {
    auto doc = MakeDocument(photo, sequins, colors, error);
    if (!doc) return std::nullopt;
    return doc->Write(false);
}

}  // namespace sparvo
