#pragma once

#include <vector>

#include "board/SequinInfo.h"
#include "platform/codec/Color32.h"

namespace sparvo {

// Two colors of one picture closer than this CIEDE2000 difference look the same to a player.
constexpr double kLeastColorDifference = 6;

// Two colors of a picture and how far apart they look (CIEDE2000).
struct ColorPair {
    Color32 first, second;
    double difference = 0;
};

// Every pair of the colors that are closer than kLeastColorDifference, in the order of the list.
std::vector<ColorPair> LookAlikeColors(const std::vector<Color32>& colors);

// Gives the sequins of a color the color of a larger group (by sequins) whenever the two look
// alike, the largest groups first, until no two colors of the picture look alike; colors are
// compared as a document writes them (RRGGBB, opaque), and the same sequins always give the same
// result. The merges made, each as (gone, kept).
std::vector<ColorPair> MergeLookAlikeColors(std::vector<SequinInfo>& sequins);

}  // namespace sparvo
