#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/ui/PointerHandlers.h"

namespace sparvo {

class CreationUI;
class Sequin;

// The creation screen's touch surface: a stroke drops one sequin of the chosen color every
// paintDis board units of finger travel, evenly spaced along the path however fast the finger
// moves, up to the creation's cap; in eraser mode the stroke removes every placed sequin whose
// centre the ball passes over.
class PaintPanel : public Behaviour<PaintPanel>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler {
public:
    Ref<CreationUI> creation;
    std::optional<Vector3> lastPaintPos;
    int orderCount = 0;
    double showMsgTime = -1e9;
    bool PointerDowning = false;
    float deltaDisSum = 0;
    std::optional<Vector3> lastPos;
    Ref<SphereCollider> ball;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

    // One frame of a stroke with the finger at the board point f.
    void StrokeStep(Vector3 f);
    void BeginStroke(Vector3 f);
    void EndStroke();
    bool PaintOnePoint(Vector3 p);
    std::optional<float> PaintPoints(Vector3 f);
    void EraseOnePoint(Vector3 p);
    void ErasePoints(Vector3 f);

    // The board point under a screen point: the main camera's ray met at the board plane.
    std::optional<Vector3> BoardPoint(Vector2 screen) const;
    void RemapReferences(const CloneMap& map) override;

private:
    Vector2 finger_;
};

}  // namespace sparvo
