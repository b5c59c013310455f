// The saved painting order of a picture, for boards of several sizes.
#include <climits>
#include <cstdlib>

#include "FuzzSupport.h"
#include "board/painting/PaintingOrder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    for (int boardSize : {0, 1, 2399, INT_MAX}) {
        auto order = sparvo::PaintingOrder::Parse(text, boardSize);
        if (!order) continue;
        for (int index : *order) {
            if (index < 0 || index >= boardSize) std::abort();
        }
        if (sparvo::PaintingOrder::Parse(sparvo::PaintingOrder::Join(*order), boardSize) != order)
            std::abort();
    }
    // The longest valid start of any text is itself a whole order.
    for (int boardSize : {1, 2399}) {
        const auto prefix = sparvo::PaintingOrder::ReadPrefix(text, boardSize);
        if (!prefix.order.empty() &&
            sparvo::PaintingOrder::Parse(sparvo::PaintingOrder::Join(prefix.order), boardSize) !=
                prefix.order)
            std::abort();
    }
    return 0;
}
