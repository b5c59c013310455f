#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creation/LookAlikeColors.h"
#include "platform/codec/ColorText.h"

namespace sparvo {
namespace {

std::vector<SequinInfo> Sequins(const std::vector<std::pair<std::string, int>>& groups) {
    std::vector<SequinInfo> sequins;
    for (const auto& [hex, count] : groups) {
        for (int i = 0; i < count; ++i)
            sequins.push_back({{static_cast<float>(i), 0}, *ColorText::ParseHtml("#" + hex)});
    }
    return sequins;
}

std::string Colors(const std::vector<SequinInfo>& sequins) {
    std::string text;
    for (const SequinInfo& s : sequins) text += ColorText::ToHexRGB(s.color) + " ";
    return text;
}

// The merge both the content build and pictures from photos make: a color goes into the larger
// group it looks like; of two as large, the color seen first stays; colors that look alike to no
// other keep their exact values.
TEST(LookAlikeColors, TheSmallerGroupTakesTheColorOfTheLargerOne) {
    struct Case {
        std::vector<std::pair<std::string, int>> groups;
        std::string merged;
        std::vector<std::string> merges;  // gone>kept
    };
    const Case cases[] = {
        {{{"F4900C", 1}, {"F18F26", 2}, {"A0041E", 1}},
         "F18F26 F18F26 F18F26 A0041E ",
         {"F4900C>F18F26"}},
        {{{"F18F26", 1}, {"F4900C", 1}}, "F18F26 F18F26 ", {"F4900C>F18F26"}},
        {{{"F4900C", 1}, {"F18F26", 1}}, "F4900C F4900C ", {"F18F26>F4900C"}},
        {{{"FFFFFF", 2}, {"FEFEFE", 1}, {"000000", 1}, {"010101", 3}},
         "FFFFFF FFFFFF FFFFFF 010101 010101 010101 010101 ",
         {"000000>010101", "FEFEFE>FFFFFF"}},
        {{{"77B255", 2}, {"5DADEC", 1}}, "77B255 77B255 5DADEC ", {}},
    };
    for (const Case& c : cases) {
        std::vector<SequinInfo> sequins = Sequins(c.groups);
        std::vector<std::string> merges;
        for (const ColorPair& pair : MergeLookAlikeColors(sequins)) {
            merges.push_back(ColorText::ToHexRGB(pair.first.ToColor()) + ">" +
                             ColorText::ToHexRGB(pair.second.ToColor()));
            EXPECT_LT(pair.difference, kLeastColorDifference);
        }
        EXPECT_EQ(Colors(sequins), c.merged);
        EXPECT_EQ(merges, c.merges) << c.merged;
    }

    // Colors are compared as written, opaque; a color that stays keeps its exact value.
    std::vector<SequinInfo> sequins = Sequins({{"F18F26", 2}});
    sequins.push_back({{}, {0.9569f, 0.5647f, 0.0471f, 0.5f}});  // F4900C, half transparent
    sequins.push_back({{}, {0.1234f, 0.5f, 0.9f, 1}});
    EXPECT_EQ(MergeLookAlikeColors(sequins).size(), 1u);
    EXPECT_EQ(ColorText::ToHexRGB(sequins[2].color), "F18F26");
    EXPECT_EQ(sequins[3].color.r, 0.1234f);
}

}  // namespace
}  // namespace sparvo
