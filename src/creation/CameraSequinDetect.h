#pragma once

#include <vector>

#include "board/SequinInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

class GameObject;
class Transform;
class SpriteRenderer;

// Samples a drawing laid out by SvgImport into sequins when it starts: a spaced chain along every
// stroke, then a staggered grid over the camera's view for the filled shapes (kept in
// sequinInfoArr), shown as sprite sequins.
class CameraSequinDetect : public Behaviour<CameraSequinDetect> {
public:
    Ref<GameObject> sequinTemplate;  // a sprite sequin to copy
    Ref<Transform> sequinRoot;
    Ref<Transform> sequinLineRoot;
    int allDetectSequin = 12000;
    float step = 0;
    std::vector<SequinInfo> sequinInfoArr;
    float randXYpercent = 0.05f;
    float randRotate = 25;
    float smallRandRotate = 15;
    float detectRangePercent = 0.1f;
    float sequinStepScale = 1.2f;
    float lineStepPercent = 0.9f;
    int orderCount = 0;

    // What the sampling made, in the order shown: the stroke chains, then the grid sequins that
    // passed the color test.
    struct Shown {
        SequinInfo info;
        bool stroke;
    };
    const std::vector<Shown>& shown() const { return shown_; }

    float Step();
    void Start() override;
    // The stroke chains and the grid, as when it starts.
    void Sample();
    bool InsideColliderWithColor(Vector3 centerTouch, Color targetColor);
    void ShowSequins(const std::vector<Vector3>& sequinPosArr, Color color);
    void ShowSequins();
    void RemapReferences(const CloneMap& map) override;

    // The chain of one stroke mesh's world vertices: sorted by distance from the first (stable),
    // starting at the sixth, each next point a step from the last and clear of the others.
    static std::vector<Vector3> StrokeChain(std::vector<Vector3> vertices, float spacing);

private:
    bool Probe(float x, float y, Color* color) const;
    void Place(Transform& root, Vector3 at, Color color, bool stroke);
    std::vector<Shown> shown_;
    bool hitBackFaces_ = false;
};

}  // namespace sparvo
