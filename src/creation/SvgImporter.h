#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/vector/SvgParser.h"
#include "platform/vector/Tessellator.h"

namespace sparvo {

class GameObject;
class Transform;
class World;

// What the three importers share: the parse and tessellation options and the making of one
// flat, invisible mesh object per colored piece of the drawing.
class SvgImporter {
public:
    static constexpr int kLayer = 9;
    static constexpr float kDepthStep = 1e-4f;

    struct TessellationOptions {
        float stepDistance;
        float maxCord;
        float maxTangent;
        float samplingStepSize;
    };

    // a = max(width, height) / pixelsPerUnit / (targetResolution × multiplier); the chord
    // deviation is max(0.01, 75 a) and the tangent angle deviation max(0.1, 100 a) degrees,
    // both applied to the drawing in its own units; the sampling step 0.01 of a curve's
    // parameter; no longest step.
    static TessellationOptions ComputeTessellationOptions(float width, float height,
                                                          float targetResolution, float multiplier,
                                                          float pixelsPerUnit = 100);

    // Parses with the options for this target resolution; nothing, with the reason, for a text
    // that is not an SVG drawing.
    static std::optional<VectorScene> Parse(std::string_view svg, float targetResolution,
                                            float pixelsPerUnit, std::string* error);

    // One object "part" + n per geometry that is not white, under the parent, which is then
    // placed at (0, 0, 0.05). Returns how many were made.
    static int CreateObjectsFromGeometry(World& world, const std::vector<VectorGeometry>& geometry,
                                         Transform& parent, const MaterialPtr& material,
                                         float pixelsPerUnit = 100);
    // The mesh of one geometry, centred on its own bounds (y up); `centre` is where that is.
    static void CreateMeshFromGeom(const VectorGeometry& geometry, GameObject& object,
                                   Vector2 totalCentre, float pixelsPerUnit);

    // Destroys every child of the transform.
    static void RemoveChildren(Transform& parent);
};

}  // namespace sparvo
