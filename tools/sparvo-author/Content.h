#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/SequinDocument.h"
#include "platform/codec/Bitmap.h"

namespace sparvo::author {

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
