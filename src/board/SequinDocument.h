#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/FHColor.h"
#include "board/FlashingArea.h"
#include "board/SequinInfo.h"
#include "platform/codec/Color32.h"

namespace sparvo {

// Which screen reads a picture document: they differ in what they take from it.
enum class SequinDocumentReader {
    PaintingScreen,  // everything: per-color sizes and the effect
    Editor,          // the sizes, no effect
    Creation,        // the default size only; per-color keys are read as colors and dropped
};

// A sequin picture document: the sequins in board order, the default size, per-color sizes (in
// document order) and the effect.
struct SequinDocument {
    // The sizes a document may give, in board units. Shipped pictures use 0.06 to 0.1 on boards
    // under 5 across: far smaller sequins cannot be seen, and far larger ones each cover the
    // board many times over, which makes a frame take seconds.
    static constexpr float kMinSequinSize = 0.001f;
    static constexpr float kMaxSequinSize = 10.0f;

    std::vector<SequinInfo> sequins;
    float sequinSize = 0;
    std::vector<std::pair<Color32, float>> colorSizes;
    int effectType = 0;
    std::vector<FlashingArea> flashingAreas;
    std::vector<int> lamp;
    std::vector<FHColor> effectColors;

    // The size for a color: its own when the document gives one, else the default.
    float SizeFor(Color color) const;

    // Reads the layered JSON text. Nothing, and an error naming the key or index, when the
    // document is unreadable (a number that is not finite, a size outside the range above, a
    // whole number outside int32_t's range); nothing half-read is ever returned.
    static std::optional<SequinDocument> Read(std::string_view text, SequinDocumentReader reader,
                                              std::string* error = nullptr);

    // The layered text the writers produce: "SequinEditorVer" "2.0", "SequinSize", then
    // "SequinColorSize" when withColorSizes, then "SequinInfoArr"; positions with four decimals,
    // colors as RRGGBB, floats with 7 (or 9) significant digits, no whitespace. A picture with an
    // effect then has the effect's keys, as the effect editor adds them.
    std::string Write(bool withColorSizes) const;

    // The text of one sequin entry: {"Pos":"{\"x\":0.1250,\"y\":-1.2500}","Color":"FF0000"}.
    static std::string SequinText(const SequinInfo& info);
};

}  // namespace sparvo
