/*
 * Turns touches into painting, panning and zooming, with the view held twice: zoomAmount and
 * moveAmount here, targetZ and moveAmount in CamMovement. Moves made by code clamp the values here
 * and animate CamMovement towards them, while pans and pinches write to CamMovement directly.
 * Start wires the recognizers to the three gesture handlers, which ignore events while a reset
 * runs or gestures are turned off. Picks go through the brush collider: it is placed at the touch
 * first, then its bounds are tested against the sequins.
 */
#include "view/BronelOrbit.h"

#include <algorithm>
#include <cmath>

#include "board/painting/PaintableBoard.h"
#include "board/painting/PaintingSound.h"
#include "board/painting/ParticleBrush.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/GestureDispatcher.h"
#include "platform/render/Camera.h"
#include "view/CameraSwitches.h"
#include "view/EditorBoard.h"

namespace sparvo {

namespace {

// Pans and pinches keep CamMovement's offset within 2 on each axis; moves by code are limited by
// moveEdge, 8 by default.
constexpr float kGesturePanLimit = 2;
constexpr double kTapSeconds = 0.2;
constexpr float kBrushPainting = 0.35f;
constexpr float kBrushResting = 0.2f;

Vector2 ClampEach(Vector2 v, Vector2 limit) {
    return {std::clamp(v.x, -limit.x, limit.x), std::clamp(v.y, -limit.y, limit.y)};
}

}  // namespace

void BronelOrbit::Awake() {
    QoSingleMono<BronelOrbit>::Awake();
    world().Provide<BoardCamera>(*this);
}

void BronelOrbit::OnDestroy() {
    world().Withdraw<BoardCamera>(*this);
    if (GestureDispatcher* gestures = world().FindService<GestureDispatcher>();
        registered_ && gestures) {
        gestures->Remove(panMoveGesture);
        gestures->Remove(longPressGesture);
        gestures->Remove(scaleGesture);
    }
}

void BronelOrbit::Start() {
    zoomAmount = minZoomAmount;
    Ref<BronelOrbit> self(this);
    panMoveGesture.callback = [self](GestureRecognizer& g) {
        if (self) self->OnPanMove(g);
    };
    longPressGesture.callback = [self](GestureRecognizer& g) {
        if (self) self->OnLongPress(g);
    };
    scaleGesture.callback = [self](GestureRecognizer& g) {
        if (self) self->OnScale(g);
    };
    panMoveGesture.AllowSimultaneousExecution(scaleGesture);
    longPressGesture.RequireGestureRecognizerToFail(scaleGesture);
    longPressGesture.AllowSimultaneousExecutionWithAllGestures();
    GestureDispatcher& gestures = world().Service<GestureDispatcher>();
    gestures.Add(panMoveGesture);
    gestures.Add(longPressGesture);
    gestures.Add(scaleGesture);
    registered_ = true;
}

// Limits and views ----------------------------------------------------------------------------

void BronelOrbit::SetZoomAmount(float zoom) {
    // Zoom is a negative z, so minZoomAmount is the farthest: with -20 and -2.1, a request of -25
    // gives -20 and one of -1 gives -2.1.
    zoomAmount = std::clamp(zoom, minZoomAmount, maxZoomAmount);
}

void BronelOrbit::SetMoveAmount(Vector2 amount) {
    moveAmount = ClampEach(amount, moveEdge);
}

bool BronelOrbit::IsGeneralView() const {
    return std::fabs(zoomAmount - minZoomAmount) < 0.1f;
}

void BronelOrbit::AutoScaleGesture(float zoom, float time) {
    const double now = world().time().time();
    // A call within time seconds of the last accepted one is dropped whole, event included, so a
    // running zoom isn't restarted. autoScaleTime starts at -999 to let the first call through.
    if (now - autoScaleTime < time) return;
    autoScaleTime = now;
    SetZoomAmount(zoom);
    if (CamMovement* movement = camMovement.Get()) movement->AnimSetTargetZ(zoomAmount, time);
    OnMoveScaleEvent.Invoke();
}

void BronelOrbit::MoveGeneralView() {
    // Works as a toggle: from the general view it only zooms in to paintZoomAmount, from elsewhere
    // it zooms out and recentres the pan.
    if (IsGeneralView()) {
        AutoScaleGesture(paintZoomAmount, 0.6f);
        return;
    }
    AutoScaleGesture(minZoomAmount, 0.6f);
    SetMoveAmount({0, modelOffsetY});
    if (CamMovement* movement = camMovement.Get()) movement->AnimSetMoveAmount(moveAmount, 0.6f);
}

void BronelOrbit::ScaleFromGeneralView() {
    if (IsGeneralView()) AutoScaleGesture(paintZoomAmount, 0.6f);
}

Routine BronelOrbit::FindToolMoveToPos(Vector2 pos) {
    AutoScaleGesture(paintZoomAmount, 0.6f);
    SetMoveAmount(pos);
    if (CamMovement* movement = camMovement.Get()) movement->AnimSetMoveAmount(moveAmount, 0.6f);
    co_await WaitSeconds(0.6);
}

void BronelOrbit::Reset(int gestureState, float resetTime) {
    // A newer reset replaces the running one. While reset_ runs, GesturesBlocked keeps the hand
    // off the camera.
    if (reset_.IsRunning()) StopRoutine(reset_);
    reset_ = StartRoutine(Reset2(gestureState, resetTime));
}

// gestureState is a set of flags. Move is handled before Scale, so its StopAnim comes before the
// new zoom animation starts. Finish comes last and replaces both; it goes straight to CamMovement,
// since SetZoomAmount would cut the default -25 to -20.
Routine BronelOrbit::Reset2(int gestureState, float resetTime) {
    CamMovement* movement = camMovement.Get();
    if (gestureState & Move) {
        SetMoveAmount({0, modelOffsetY});
        if (movement) {
            movement->StopAnim();
            movement->AnimSetMoveAmount(moveAmount, resetTime);
        }
    }
    if (gestureState & Scale) {
        SetZoomAmount(minZoomAmount);
        if (movement) movement->AnimSetTargetZ(zoomAmount, resetTime);
    }
    if ((gestureState & Finish) && movement) {
        movement->StopAnim();
        movement->AnimSetMoveAmount(finishAmodelOffsetY, 0.1f);
        movement->AnimSetTargetZ(finishZoomAmount, 0.1f);
    }
    if (resetTime > 0) {
        co_await WaitSeconds(resetTime);
    } else {
        // Even a reset with no time waits a frame, so reset_ is cleared after Reset has stored the
        // handle and not before.
        co_await NextFrame();
    }
    reset_ = {};
}

void BronelOrbit::StopPressing() {
    // pauseGesture stops further press and pan steps until a gesture begins or the press ends;
    // painting is set too, so IsPainting reports true meanwhile.
    painting = true;
    pauseGesture = true;
}

void BronelOrbit::SelfEnable(bool enable) {
    if (CamMovement* movement = camMovement.Get()) movement->SetEnabled(enable);
}

void BronelOrbit::AllGestureReset() {
    panMoveGesture.Reset();
    longPressGesture.Reset();
    scaleGesture.Reset();
}

// The brush -------------------------------------------------------------------------------------

Vector3 BronelOrbit::ScreenToBoard(Vector2 screen) const {
    const Camera* camera = Camera::Main(const_cast<World&>(world()));
    // The camera's local z is minus its distance, so a z of -3.35 gives a depth of 3.35, which
    // reaches the board plane.
    return ScreenToBoard(screen, camera ? -camera->transform().localPosition().z : 0);
}

Vector3 BronelOrbit::ScreenToBoard(Vector2 screen, float depth) const {
    const Camera* camera = Camera::Main(const_cast<World&>(world()));
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void BronelOrbit::PlaceBrush(Vector2 screen) {
    if (Collider* brush = ball.Get()) brush->transform().SetPosition(ScreenToBoard(screen));
}

void BronelOrbit::SetBrushScale(float scale) {
    if (Collider* brush = ball.Get()) brush->transform().SetLocalScale({scale, scale, scale});
}

Bounds BronelOrbit::BrushBounds() const {
    return ball ? ball->bounds() : Bounds{};
}

// One finger ------------------------------------------------------------------------------------

void BronelOrbit::OnLongPress(GestureRecognizer& gesture) {
    if (GesturesBlocked()) return;
    switch (gesture.state()) {
        case sparvo::GestureState::Began:
            PressBegan(gesture);
            break;
        case sparvo::GestureState::Executing:
            PressMoved(gesture);
            break;
        case sparvo::GestureState::Ended:
            PressEnded(gesture);
            break;
        default:
            break;
    }
}

void BronelOrbit::PressBegan(GestureRecognizer& gesture) {
    pressTime = world().time().time();
    pauseGesture = false;
    PlaceBrush(gesture.focus());
    if (Collider* brush = ball.Get()) {
        brush->SetEnabled(false);
        brush->SetEnabled(true);
    }
    PaintableBoard* screen = world().Provided<PaintableBoard>();
    if (!screen) return;
    // Where the press begins decides the drag: on a paintable sequin it becomes a stroke,
    // elsewhere PressMoved pans.
    if (pick_.Of(*screen).First(BrushBounds(), SequinPicker::Kind::Paintable)) {
        painting = true;
        SetBrushScale(kBrushPainting);
    }
}

void BronelOrbit::PressMoved(GestureRecognizer& gesture) {
    PaintableBoard* screen = world().Provided<PaintableBoard>();
    if (screen && !screen->BoardShown()) return;
    if (pauseGesture) return;
    if (flipMode) {
        PlaceBrush(gesture.focus());
        // In flip mode a drag that began off the sequins is tested again at each step, and turns
        // into a stroke once the brush meets a paintable one.
        canPaintsequins.clear();
        if (screen)
            pick_.Of(*screen).Collect(BrushBounds(), SequinPicker::Kind::Paintable,
                                      canPaintsequins);
        if (!canPaintsequins.empty()) painting = true;
    }
    if (painting) {
        if (gesture.DeltaX() == 0 && gesture.DeltaY() == 0) return;
        if (isScaleChange || isPanMove) return;
        PlaceBrush(gesture.focus());
        canPaintsequins.clear();
        if (!screen) return;
        const Bounds brush = BrushBounds();
        // However many sequins the brush covers, a step paints only the one nearest its centre.
        Sequin* nearest =
            pick_.Of(*screen).Nearest(brush, brush.center(), SequinPicker::Kind::Paintable);
        if (!nearest) return;
        canPaintsequins.push_back(nearest);
        screen->PaintSequin(*nearest);
        return;
    }
    // A zero position means no step yet. Seeding it with the focus makes the first step move
    // nothing.
    if (LongPresslastGesturePos.SqrMagnitude() < 1e-10f) LongPresslastGesturePos = gesture.focus();
    PanBy(LongPresslastGesturePos, gesture.focus(), false);
}

// Both points are converted with the camera where it stands, and the offset goes against the
// finger so that the board follows it: a finger moving 0.5 to the right on the board changes the
// offset by -0.5. The caller's lastFocus advances even when there is no CamMovement.
void BronelOrbit::PanBy(Vector2& lastFocus, Vector2 focus, bool needCamMovement) {
    const Vector3 p = ScreenToBoard(lastFocus);
    const Vector3 q = ScreenToBoard(focus);
    lastFocus = focus;
    CamMovement* movement = camMovement.Get();
    if (movement) {
        movement->moveAmount = ClampEach(movement->moveAmount + Vector2{p.x - q.x, p.y - q.y},
                                         {kGesturePanLimit, kGesturePanLimit});
    } else if (needCamMovement) {
        return;
    }
    lastPos = q;
}

void BronelOrbit::PressEnded(GestureRecognizer& gesture) {
    LongPresslastGesturePos = {};
    PaintableBoard* screen = world().Provided<PaintableBoard>();
    // A tap in the general view does nothing, but the press still ends: a stroke flag left
    // behind would make the next drag that begins elsewhere paint instead of pan.
    const bool tap = world().time().time() - pressTime < kTapSeconds;
    // A press shorter than 0.2 seconds is a tap. Without a painting screen the zoom doesn't matter
    // and the tap goes to the editor's board.
    if (tap && !(screen && IsGeneralView())) {
        PlaceBrush(gesture.focus());
        canPaintsequins.clear();
        paintedsequins.clear();
        if (!screen) {
            EditorTap();
            return;
        }
        SequinGrid& board = pick_.Of(*screen);
        const Bounds brush = BrushBounds();
        const Vector3 centre = brush.center();
        // A paintable sequin wins over a painted one under the same brush, even if the painted one
        // is nearer.
        if (Sequin* paint = board.Nearest(brush, centre, SequinPicker::Kind::Paintable)) {
            canPaintsequins.push_back(paint);
            painting = true;
            screen->PaintSequin(*paint);
            world().Use<PaintingSound>().PlayMusicKey();
        } else if (Sequin* painted = board.Nearest(brush, centre, SequinPicker::Kind::Painted)) {
            paintedsequins.push_back(painted);
            painted->Shake();
        }
    }
    SetBrushScale(kBrushResting);
    painting = false;
    pauseGesture = false;
    lastPos.reset();
}

void BronelOrbit::EditorTap() {
    EditorBoard* editor = world().Provided<EditorBoard>();
    const std::vector<Ref<Sequin>>* sequins = editor ? editor->EditorSequins() : nullptr;
    if (!sequins) return;
    std::vector<Sequin*> hits;
    const Bounds brush = BrushBounds();
    const Vector3 centre = brush.center();
    // Any sequin of the editor's board counts, painted or not.
    for (const Ref<Sequin>& ref : *sequins)
        if (Sequin* s = ref.Get(); s && brush.Contains(s->transform().position()))
            hits.push_back(s);
    if (hits.empty()) return;
    // The nearest hit wins; between equal distances the stable sort keeps the one earlier in the
    // editor's list.
    std::stable_sort(hits.begin(), hits.end(), [centre](const Sequin* a, const Sequin* b) {
        return SequinPicker::DistanceTo(*a, centre) < SequinPicker::DistanceTo(*b, centre);
    });
    editor->SelectSequinColor(hits.front()->sequinColor);
}

// Two fingers -----------------------------------------------------------------------------------

void BronelOrbit::OnPanMove(GestureRecognizer& gesture) {
    if (!world().Use<CameraSwitches>().TwoFingerMove()) return;
    if (GesturesBlocked()) return;
    switch (gesture.state()) {
        case sparvo::GestureState::Began:
            world().Use<ParticleBrush>().DestroyParticles();
            OnMoveScaleEvent.Invoke();
            pressTime = world().time().time();
            pauseGesture = false;
            // Zero makes the first moving step start from its own focus, so the gap since the last
            // pan isn't applied as a jump.
            PanMovelastGesturePos = {};
            if (world().Provided<PaintableBoard>()) lastPos.reset();
            break;
        case sparvo::GestureState::Executing:
            if (pauseGesture) return;
            isPanMove = true;
            if (PanMovelastGesturePos.SqrMagnitude() < 1e-10f)
                PanMovelastGesturePos = gesture.focus();
            PanBy(PanMovelastGesturePos, gesture.focus(), true);
            world().Use<ParticleBrush>().DestroyParticles();
            break;
        case sparvo::GestureState::Ended:
            lastPos.reset();
            isPanMove = false;
            break;
        default:
            break;
    }
}

void BronelOrbit::OnScale(GestureRecognizer& gesture) {
    if (GesturesBlocked()) return;
    switch (gesture.state()) {
        case sparvo::GestureState::Began:
            // The hand takes over from an automatic zoom, from where the camera is now.
            if (CamMovement* movement = camMovement.Get()) {
                movement->StopAnim();
                // SetZoomAmount clamps what it takes over, so a targetZ of -25 is picked up as -20
                // with the default limits.
                SetZoomAmount(movement->targetZ);
            }
            OnMoveScaleEvent.Invoke();
            break;
        case sparvo::GestureState::Executing:
            isScaleChange = true;
            ZoomAbout(gesture.focus(),
                      static_cast<PinchGestureRecognizer&>(gesture).ScaleMultiplier());
            break;
        case sparvo::GestureState::Ended:
            isScaleChange = false;
            break;
        default:
            break;
    }
}

void BronelOrbit::ZoomAbout(Vector2 focus, float scale) {
    CamMovement* movement = camMovement.Get();
    const Camera* camera = Camera::Main(world());
    if (!movement || !camera || !(scale > 0)) return;
    const float from = -zoomAmount;
    // The distance is divided by the scale: fingers spread to twice their gap take 10 to 5, which
    // doubles the board on screen. The result is read back after clamping, so at a limit the two
    // distances are equal and the zoom adds no pan.
    SetZoomAmount(-(from / scale));
    const float to = -zoomAmount;
    movement->targetZ = zoomAmount;
    // The board point under the focus stays under it: the rig moves along the focus's ray.
    const Vector3 ray =
        camera->ScreenToWorldPoint({focus.x, focus.y, 1}) - camera->transform().position();
    // The ray is measured at depth 1, so it is the sideways offset per unit of distance. With
    // ray.x at 0.2 and the distance going from 10 to 5, the offset grows by 1.
    Vector2 move = movement->moveAmount + Vector2{ray.x, ray.y} * (from - to);
    // Zooming out also draws the offset towards home. With limits 20 and 2.1, going from 5 to 10
    // halves the closeness, about 0.61 to 0.31, so half the offset is left; at 20 none is. The
    // check on Closeness(from) avoids a division by zero in the general view.
    if (to > from && Closeness(from) > 0) {
        const Vector2 home{0, modelOffsetY};
        move = home + (move - home) * (Closeness(to) / Closeness(from));
    }
    movement->moveAmount = ClampEach(move, {kGesturePanLimit, kGesturePanLimit});
}

// The logarithm turns equal pinch factors into equal steps: doubling the distance lowers the
// result by the same amount anywhere in the range. The distance must be above zero and the two
// limits must differ.
float BronelOrbit::Closeness(float distance) const {
    const float general = -minZoomAmount, closest = -maxZoomAmount;
    return std::log(general / distance) / std::log(general / closest);
}

void BronelOrbit::RemapReferences(const CloneMap& map) {
    map.Remap(camMovement);
    map.Remap(ball);
}

}  // namespace sparvo
