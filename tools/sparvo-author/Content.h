#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/SequinDocument.h"
#include "platform/codec/Bitmap.h"
#include "platform/codec/Color32.h"

namespace sparvo::author {

constexpr int kUsage = 64;
constexpr int kUnreadable = 2;

// The text with what a terminal would not show as itself (control characters, bytes that are not
// UTF-8) written as \xNN, so that a message quoting outside input stays one readable line.
std::string Printable(std::string_view text);
// Prints "sparvo-author: MESSAGE" on one line of the error output and gives back the status.
int Fail(int status, std::string_view message);

// Two colors of one picture closer than this CIEDE2000 difference look the same to a player.
constexpr double kLeastColorDifference = 6;

// Two colors of a picture and how far apart they look (CIEDE2000).
struct ColorPair {
    Color32 first, second;
    double difference = 0;
};

// The colors of the sequins, in the order they first appear.
std::vector<Color32> ColorsOf(const SequinDocument& doc);
// Every pair of the colors that are closer than kLeastColorDifference, in the order of the list.
std::vector<ColorPair> LookAlikeColors(const std::vector<Color32>& colors);
// Gives the sequins of a color the color of a larger group (by sequins) whenever the two look
// alike, the largest groups first, until no two colors of the picture look alike; the same
// document always gives the same result. The merges made, each as (gone, kept).
std::vector<ColorPair> MergeLookAlikeColors(SequinDocument& doc);

// Samples an SVG drawing into a picture document as the authoring scene does: the drawing laid
// out 4.4 board units across, its strokes chained and its filled shapes sampled on the staggered
// grid of `samples` points over a 4.8-unit square.
std::optional<SequinDocument> SampleDrawing(const std::string& svg, int samples,
                                            std::string& error);

// The board of a document drawn as the progress picture (4.8 units across, clear background).
std::optional<Bitmap> RenderBoard(const SequinDocument& doc, int pixels, bool painted, int look,
                                  bool fit);

// `sparvo-author build-catalog MANIFEST -o ASSETS [--svg-dir DIR]` and `import-all DIR`.
int BuildCatalog(const std::vector<std::string>& args);
int ImportAll(const std::vector<std::string>& args);

}  // namespace sparvo::author
