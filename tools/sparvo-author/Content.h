#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/SequinDocument.h"
#include "creation/LookAlikeColors.h"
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
// Takes a word of a command line that is no option as the command's one FILE; false, with the
// reason printed, for an option it does not know or a second file.
bool TakeFileWord(const std::string& word, std::string& file);
// Whether the command was given both its FILE and -o OUT; false, with `needs` printed, if not.
bool HasFileAndOut(const std::string& file, const std::string& out, std::string_view needs);

// The colors of the sequins, in the order they first appear.
std::vector<Color32> ColorsOf(const SequinDocument& doc);
// The look-alike colors of a picture, as the game's own pictures from photos merge them.
using sparvo::ColorPair;
using sparvo::kLeastColorDifference;
using sparvo::LookAlikeColors;
using sparvo::MergeLookAlikeColors;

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
