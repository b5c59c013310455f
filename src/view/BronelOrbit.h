#pragma once

#include <optional>
#include <vector>

#include "board/painting/BoardCamera.h"
#include "platform/engine/Event.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Routine.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/physics/Collider.h"
#include "view/BrushPick.h"
#include "view/CamMovement.h"

namespace sparvo {

class PaintableBoard;

// The camera over the board and the touches on it: one finger paints a stroke when it starts on
// a sequin of the selected color and pans the board otherwise, a tap paints one sequin or shakes
// a painted one, two fingers pan and a pinch zooms about the fingers (the board grows as much as
// the fingers spread, so the wheel's notches are even steps); zooming out leads back to the
// centred general view. Resets, the general view and the find tool's framing move the camera by
// code. Zoom amounts are the camera's z: minus its distance from the board.
class BronelOrbit : public QoSingleMono<BronelOrbit>, public BoardCamera {
public:
    Ref<CamMovement> camMovement;
    bool userCanGestures = true;
    // Where a player paints: close enough for the numbers on the dots to read.
    float paintZoomAmount = -3.35f;
    float minZoomAmount = -20;
    float finishZoomAmount = -25;
    float maxZoomAmount = -2.1f;
    float zoomAmount = 0;
    Vector2 finishAmodelOffsetY{0, -1.9f};
    Vector2 moveEdge{8, 8};
    float modelOffsetY = 0;
    Vector2 moveAmount;
    PressGestureRecognizer longPressGesture;
    PanGestureRecognizer panMoveGesture;
    PinchGestureRecognizer scaleGesture;
    bool isPanMove = false;
    bool isScaleChange = false;
    bool flipMode = false;
    bool painting = false;
    bool pauseGesture = false;
    Ref<Collider> ball;
    double pressTime = 0;
    std::optional<Vector3> lastPos;
    std::vector<Sequin*> canPaintsequins;
    std::vector<Sequin*> paintedsequins;
    Vector2 LongPresslastGesturePos;
    Event<> OnMoveScaleEvent;
    Vector2 PanMovelastGesturePos;
    double autoScaleTime = -999;
    std::optional<Color> particleColor;

    BronelOrbit() = default;
    BronelOrbit(const BronelOrbit&) = delete;  // its recognizers belong to it

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    float ZoomAmount() const { return zoomAmount; }
    void SetZoomAmount(float zoom);
    Vector2 MoveAmount() const { return moveAmount; }
    void SetMoveAmount(Vector2 amount);
    bool IsGeneralView() const override;

    void AutoScaleGesture(float zoom, float time);
    void MoveGeneralView();
    void ScaleFromGeneralView();
    Routine FindToolMoveToPos(Vector2 pos);
    void Reset(int gestureState, float resetTime) override;
    void StopPressing() override;
    void SetFlipMode(bool b) { flipMode = b; }
    void SelfEnable(bool enable);
    void AllGestureReset();
    void SetParticleColor(Color color) override { particleColor = color; }
    void ResetParticleColor() override { particleColor.reset(); }

    void SetUserCanGestures(bool can) override { userCanGestures = can; }
    void ClearPress() override {
        lastPos.reset();
        painting = false;
    }
    bool IsPainting() const override { return painting; }
    bool resetting() const { return reset_.IsRunning(); }

    void OnLongPress(GestureRecognizer& gesture);
    void OnPanMove(GestureRecognizer& gesture);
    void OnScale(GestureRecognizer& gesture);

    // A screen point on the board plane, at the camera's distance (or at `depth`).
    Vector3 ScreenToBoard(Vector2 screen) const;
    Vector3 ScreenToBoard(Vector2 screen, float depth) const;

    void RemapReferences(const CloneMap& map) override;

private:
    Routine Reset2(int gestureState, float resetTime);
    bool GesturesBlocked() const { return !userCanGestures || reset_.IsRunning(); }
    void PlaceBrush(Vector2 screen);
    void SetBrushScale(float scale);
    Bounds BrushBounds() const;
    void PressBegan(GestureRecognizer& gesture);
    void PressMoved(GestureRecognizer& gesture);
    void PressEnded(GestureRecognizer& gesture);
    void EditorTap();
    void PanBy(Vector2& lastFocus, Vector2 focus, bool needCamMovement);
    void ZoomAbout(Vector2 focus, float scale);
    // How far in a camera distance is: 0 in the general view, 1 at the closest zoom.
    float Closeness(float distance) const;

    RoutineHandle reset_;
    BrushPick pick_;
    bool registered_ = false;
};

}  // namespace sparvo
