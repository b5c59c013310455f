#include "creation/LookAlikeColors.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/codec/ColorDifference.h"

namespace sparvo {

namespace {

// A color as a document keeps it: RRGGBB, opaque.
Color32 WrittenColor(Color color) {
    Color32 written = Color32::From(color);
    written.a = 255;
    return written;
}

// The sequins of one color of a picture.
struct ColorGroup {
    Color32 color;
    size_t sequins = 0;
    size_t firstSeen = 0;  // the order of the color's first sequin among the colors
};

std::vector<ColorGroup> GroupsOf(const std::vector<SequinInfo>& sequins) {
    std::vector<ColorGroup> groups;
    std::unordered_map<Color32, size_t> groupOf;
    for (const SequinInfo& s : sequins) {
        const auto [it, added] = groupOf.try_emplace(WrittenColor(s.color), groups.size());
        if (added) groups.push_back({it->first, 0, groups.size()});
        ++groups[it->second].sequins;
    }
    return groups;
}

// The groups with more sequins first; of two as large, the one whose color is seen first.
void SortLargestFirst(std::vector<ColorGroup>& groups) {
    std::sort(groups.begin(), groups.end(), [](const ColorGroup& x, const ColorGroup& y) {
        return x.sequins != y.sequins ? x.sequins > y.sequins : x.firstSeen < y.firstSeen;
    });
}

// The first two groups of the sorted list that look alike, as (larger, smaller).
std::optional<std::pair<size_t, size_t>> FirstLookAlike(const std::vector<ColorGroup>& groups) {
    for (size_t i = 0; i < groups.size(); ++i) {
        for (size_t j = i + 1; j < groups.size(); ++j) {
            if (ColorDifference::Ciede2000(groups[i].color, groups[j].color) <
                kLeastColorDifference)
                return std::pair{i, j};
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<ColorPair> LookAlikeColors(const std::vector<Color32>& colors) {
    std::vector<ColorPair> pairs;
    for (size_t i = 0; i < colors.size(); ++i) {
        for (size_t j = i + 1; j < colors.size(); ++j) {
            const double difference = ColorDifference::Ciede2000(colors[i], colors[j]);
            if (difference < kLeastColorDifference)
                pairs.push_back({colors[i], colors[j], difference});
        }
    }
    return pairs;
}

std::vector<ColorPair> MergeLookAlikeColors(std::vector<SequinInfo>& sequins) {
    std::vector<ColorGroup> groups = GroupsOf(sequins);
    std::vector<ColorPair> merges;
    std::unordered_map<Color32, Color32> keptFor;
    SortLargestFirst(groups);
    while (const auto pair = FirstLookAlike(groups)) {
        ColorGroup& kept = groups[pair->first];
        const ColorGroup& gone = groups[pair->second];
        merges.push_back(
            {gone.color, kept.color, ColorDifference::Ciede2000(gone.color, kept.color)});
        keptFor[gone.color] = kept.color;
        kept.sequins += gone.sequins;
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(pair->second));
        SortLargestFirst(groups);
    }
    for (SequinInfo& s : sequins) {
        Color32 color = WrittenColor(s.color);
        if (!keptFor.contains(color)) continue;
        // A kept color may itself have gone into a still larger group later.
        for (auto it = keptFor.find(color); it != keptFor.end(); it = keptFor.find(color))
            color = it->second;
        s.color = color.ToColor();
    }
    return merges;
}

}  // namespace sparvo
