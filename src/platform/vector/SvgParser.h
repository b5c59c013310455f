#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vector/VectorScene.h"

namespace sparvo {

// How finely curves become line segments, in the drawing's units and in degrees.
struct FlattenOptions {
    float maxChordDeviation = 0.01f;
    float maxTangentAngleDeviation = 0.1f;  // degrees
    float stepDistance = 1e30f;             // longest segment; "no limit" by default
    float samplingStepSize = 0.01f;         // of a curve's parameter, the finest step
};

// Reads SVG text into a vector scene (pugixml for the XML; path data, transforms, styles and
// colors by our own code). Supported: path (every command, relative and absolute, arcs), rect
// (with corner radii), circle, ellipse, line, polyline, polygon, g, svg, use of local
// references, symbol through use (its viewBox fitted to the use's size); transforms composed
// down the tree; fill, stroke, stroke-width, stroke-linejoin, stroke-linecap,
// stroke-miterlimit, opacity, fill-opacity, stroke-opacity, fill-rule, display and visibility
// from attributes, from <style> sheets (rules whose selectors are an element name or "*",
// classes and an id, by specificity) and from style attributes, in that order; colors by
// name, #RGB, #RRGGBB and rgb(); a gradient paints with its first stop's color. Elements with
// display:none go with all they hold; shapes with visibility:hidden are not drawn. Anything
// else is skipped with one warning per kind, counted in the scene's skippedFeatures.
class SvgParser {
public:
    static std::optional<VectorScene> Parse(std::string_view svg, const FlattenOptions& options,
                                            std::string* error);
    // The drawing's size in its own units, read from the root alone: nothing is flattened.
    static std::optional<Vector2> Size(std::string_view svg, std::string* error);
};

}  // namespace sparvo
