#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sparvo {

// One A/B test's groups with their weights in percent, in the order they are tried.
using AbWeights = std::vector<std::pair<std::string, int>>;

// The A/B test document, checked whole: an object naming at least one of the known tests, each
// of those an object that maps a group name to a whole-number weight from 0 to 100 (a number or
// a digit string), in document order. Members that name no known test are left alone.
struct AbTestDocument {
    struct Test {
        std::string name;
        AbWeights weights;
    };

    // The tests present, in the order of TestNames().
    std::vector<Test> tests;

    static constexpr std::array<std::string_view, 5> TestNames() {
        return {"ab_0106_firstinterstial", "ab_0208_sharetask", "ab_0325_textureunlock",
                "ab_0326_splashAds", "ab_0510_videolist"};
    }

    static std::optional<AbTestDocument> Read(std::string_view text, std::string* error = nullptr);
    const Test* Find(std::string_view test) const;
    // The first group after which the running sum of weights exceeds the draw; "NotIncluded"
    // when the weights never do.
    static std::string GroupFor(const AbWeights& weights, int draw);
};

}  // namespace sparvo
