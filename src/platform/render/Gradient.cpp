/*
 * Samples a color gradient from two independent key lists, one for color and one for alpha, and
 * joins the results. SetKeys puts both lists in time order, and Sample relies on that order to
 * find the two keys around a time in one forward scan.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/engine/Mathf.h"

namespace sparvo {

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // An empty argument leaves the present keys in place, so neither list can become empty here
    // and Sample may use front() and back().
    if (!colors.empty()) colorKeys_ = std::move(colors);
    if (!alphas.empty()) alphaKeys_ = std::move(alphas);
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
// The value between the two keys around t; the end keys hold beyond their times.
template <typename Key, typename Get, typename Lerp>
auto Sample(const std::vector<Key>& keys, float t, Get get, Lerp lerp) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25.
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return lerp(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color c = Sample(
        colorKeys_, t, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    // Overwrites whatever alpha the color keys carried.
    c.a = Sample(
        alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return c;
}

}  // namespace sparvo
