/*
 * Turns finger positions into sequins added to or removed from the CreationUI's list. A press
 * handles its first point through BeginStroke, drags only record the finger, and Update calls
 * StrokeStep once a frame while PointerDowning holds. Between frames, lastPos keeps where the path
 * has got to, lastPaintPos the last point painted or erased, and deltaDisSum the travel since the
 * last sequin.
 */
#include "creation/PaintPanel.h"

#include <algorithm>

#include "board/CameraSequinDotDetect.h"
#include "board/Sequin.h"
#include "creation/CreationUI.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace sparvo {

namespace {

Vector3 Along(Vector3 from, Vector3 to, float t) {
    return Vector3::LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

std::optional<Vector3> PaintPanel::BoardPoint(Vector2 screen) const {
    Camera* camera = Camera::Main(const_cast<PaintPanel*>(this)->world());
    if (!camera) return std::nullopt;
    const float depth = -camera->transform().localPosition().z;
    Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    p.z = 0;
    return p;
}

void PaintPanel::OnPointerDown(PointerEventData& e) {
    finger_ = e.position;
    if (auto f = BoardPoint(e.position)) BeginStroke(*f);
}

void PaintPanel::OnDrag(PointerEventData& e) {
    finger_ = e.position;
}

void PaintPanel::OnPointerUp(PointerEventData&) {
    EndStroke();
}

void PaintPanel::Update() {
    if (!PointerDowning) return;
    if (auto f = BoardPoint(finger_)) StrokeStep(*f);
}

void PaintPanel::OnDisable() {
    lastPaintPos.reset();
    lastPos.reset();
    PointerDowning = false;
}

void PaintPanel::BeginStroke(Vector3 f) {
    PointerDowning = true;
    CreationUI* screen = creation.Get();
    if (screen && screen->erasing) {
        EraseOnePoint(f);
    } else {
        PaintOnePoint(f);
    }
    // Travel is counted from this first point. If painting it failed, for want of a color or at
    // the cap, lastPaintPos stays empty and StrokeStep paints nothing until the next press.
    deltaDisSum = 0;
}

void PaintPanel::EndStroke() {
    PointerDowning = false;
    lastPaintPos.reset();
    lastPos.reset();
    deltaDisSum = 0;
}

void PaintPanel::StrokeStep(Vector3 f) {
    CreationUI* screen = creation.Get();
    if (!screen) return;
    if (screen->erasing) {
        ErasePoints(f);
        return;
    }
    if (screen->SequinCount() >= screen->allCount || !lastPaintPos || !lastPos) return;
    const float spacing = screen->paintDis;
    const float d = Vector3::Distance(f, *lastPos);
    deltaDisSum += d;
    const float b = deltaDisSum;
    // Places a sequin where the travel reached the spacing, not at the finger. With spacing 1,
    // 0.75 carried over and d = 0.5, b is 1.25, so the point lies (0.5 - 0.25) / 0.5 = half way
    // along the move and 0.25 is carried on. Requiring d > 0 guards the division.
    if (b > spacing && d > 0) {
        deltaDisSum = b - spacing;
        const Vector3 from = *lastPos;
        PaintOnePoint(Along(from, f, (d - (b - spacing)) / d));
        // A move longer than the spacing can hold more sequins. PaintPoints fills the rest of the
        // way, and its remainder replaces the carried travel.
        if (d > spacing)
            if (std::optional<float> left = PaintPoints(f)) deltaDisSum = *left;
    }
    // PaintOnePoint has set lastPos to the sequin's place, so it must be moved on to the finger or
    // the next step would count that stretch twice.
    lastPos = f;
}

bool PaintPanel::PaintOnePoint(Vector3 p) {
    CreationUI* screen = creation.Get();
    CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance();
    if (!screen || !screen->curColor) return false;
    if (screen->SequinCount() >= screen->allCount) {
        const double now = world().time().time();
        // A stroke can ask again every frame, so the message is held to one a second; the start
        // value of showMsgTime lets the first one through.
        if (now - showMsgTime >= 1.0) {
            Log::Info("亮片已达上限");
            showMsgTime = now;
        }
        return false;
    }
    GameObject* original = builder ? builder->sequinTemplate.Get() : nullptr;
    Transform* root = builder ? builder->sequinMove.Get() : nullptr;
    const Sequin* prototype = original ? original->GetComponent<Sequin>() : nullptr;
    if (!prototype || !root) return false;
    Sequin& placed = world().Instantiate(*prototype, root);
    placed.gameObject().SetActive(true);
    placed.transform().SetPosition({p.x, p.y, 0});
    const float scale = screen->sequinSize * 1.25f;
    placed.transform().SetLocalScale({scale, scale, scale});
    // Each later sequin gets a higher order: counting from zero they run 20, 40, 60.
    orderCount += 20;
    placed.SetUp(*screen->curColor, orderCount);
    placed.PaintWithoutMoveAnim();
    screen->sequins.emplace_back(placed);
    lastPaintPos = p;
    lastPos = p;
    screen->UpdateRemainCount();
    return true;
}

std::optional<float> PaintPanel::PaintPoints(Vector3 f) {
    CreationUI* screen = creation.Get();
    if (!lastPaintPos) {
        Log::Warning("no lastPaintPos");
        return std::nullopt;
    }
    if (!screen) return std::nullopt;
    const float spacing = screen->paintDis;
    // Walks straight towards f one spacing at a time. From 0.75 to 3 with spacing 1 it paints at
    // 1.75 and 2.75 and returns 0.25.
    while (Vector3::Distance(*lastPaintPos, f) > spacing) {
        const float distance = Vector3::Distance(*lastPaintPos, f);
        if (!PaintOnePoint(Along(*lastPaintPos, f, spacing / distance))) break;
        if (screen->SequinCount() >= screen->allCount) break;
    }
    return Vector3::Distance(*lastPaintPos, f);
}

void PaintPanel::ErasePoints(Vector3 f) {
    CreationUI* screen = creation.Get();
    if (!lastPaintPos) {
        Log::Warning("no lastPaintPos");
        return;
    }
    if (!screen) return;
    const float spacing = screen->paintDis;
    // Stops within one spacing of the finger; lastPaintPos stays behind there, so short moves add
    // up until they exceed the spacing.
    while (Vector3::Distance(*lastPaintPos, f) > spacing) {
        const float distance = Vector3::Distance(*lastPaintPos, f);
        EraseOnePoint(Along(*lastPaintPos, f, spacing / distance));
    }
}

void PaintPanel::EraseOnePoint(Vector3 p) {
    CreationUI* screen = creation.Get();
    SphereCollider* eraser = ball.Get();
    if (!screen || !eraser) return;
    eraser->transform().SetPosition(p);
    auto& list = screen->sequins;
    for (auto it = list.begin(); it != list.end();) {
        Sequin* s = it->Get();
        // References to sequins that no longer exist are dropped along with those inside the ball,
        // and erase returns the next element, so the loop advances only in the other branch.
        if (!s || eraser->ContainsPoint(s->transform().position())) {
            if (s) {
                s->transform().SetParent(nullptr);
                world().Destroy(s->gameObject());
            }
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    lastPaintPos = p;
    lastPos = p;
    screen->UpdateRemainCount();
}

void PaintPanel::RemapReferences(const CloneMap& map) {
    map.Remap(creation);
    map.Remap(ball);
}

}  // namespace sparvo
