/*
 * Keeps a gradient as two separate key lists, one for color and one for alpha, which may differ in
 * length and in times and are joined only when Evaluate is called.
 */
#pragma once

#include <vector>

#include "platform/engine/Color.h"

namespace sparvo {

struct GradientColorKey {
    Color color;
    float time;  // 0..1
};

struct GradientAlphaKey {
    float alpha;
    float time;  // 0..1
};

// A color that changes over 0..1 through color keys and alpha keys, blended linearly.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    Color Evaluate(float time) const;

private:
    // Both lists start with two keys, so a default gradient can be evaluated before SetKeys is
    // called.
    std::vector<GradientColorKey> colorKeys_{{Color::White(), 0}, {Color::White(), 1}};
    std::vector<GradientAlphaKey> alphaKeys_{{1, 0}, {1, 1}};
};

}  // namespace sparvo
