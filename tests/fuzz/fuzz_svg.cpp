// SVG drawings: the size, the parse into a vector scene, and the tessellation of what it holds.
#include "FuzzSupport.h"
#include "platform/vector/SvgParser.h"
#include "platform/vector/Tessellator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view svg = sparvo::fuzz::AsText(data, size);
    std::string error;
    sparvo::SvgParser::Size(svg, &error);
    auto scene = sparvo::SvgParser::Parse(svg, sparvo::FlattenOptions{}, &error);
    if (scene) sparvo::Tessellator::Tessellate(*scene);
    return 0;
}
