// SVG drawings: the size, the parse into a vector scene (with the fine options and with the
// coarse ones the dot importers use), and the tessellation of what it holds.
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
    sparvo::FlattenOptions coarse;
    coarse.maxChordDeviation = 300;
    coarse.maxTangentAngleDeviation = 400;
    auto dots = sparvo::SvgParser::Parse(svg, coarse, &error);
    if (dots) sparvo::Tessellator::Tessellate(dots->Copy());
    return 0;
}
