/*
 * Turns raw pointer, mouse, key and text events into state read per frame, and routes each pointer
 * to the one sink that took its press. Keys and text are stamped with the number of the frame that
 * should see them, and a hook in the input phase keeps frame_ current. Mouse buttons go through
 * the same pointer calls as touches, under fixed ids. The pointer list is updated before a sink
 * hears of a change, so a sink sees the new state.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace sparvo {

Input::Input(World& world) : world_(world) {
    hook_ = world.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
    // No frame reaches this number, so no key reads as pressed or released while frame_ is still
    // 0; zeros would match at once.
    pressedFrame_.fill(UINT64_MAX);
    releasedFrame_.fill(UINT64_MAX);
}

Input::~Input() {
    world_.RemoveFrameHook(hook_);
}

void Input::BeginFrame() {
    frame_ = world_.time().frameCount();
    // Text already stamped for this frame arrived before it began and is kept; anything older
    // goes.
    if (textFrame_ != frame_) text_.clear();
}

Pointer* Input::Find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

void Input::AddSink(PointerSink& sink) {
    if (std::find(sinks_.begin(), sinks_.end(), &sink) != sinks_.end()) return;
    sinks_.push_back(&sink);
    // Stable, so sinks of equal priority are asked in the order they were added.
    std::stable_sort(sinks_.begin(), sinks_.end(), [](PointerSink* a, PointerSink* b) {
        return a->pointerPriority() < b->pointerPriority();
    });
}

void Input::RemoveSink(PointerSink& sink) {
    std::erase(sinks_, &sink);
    std::erase_if(owners_, [&](const auto& o) { return o.second == &sink; });
}

void Input::PointerDown(int id, Vector2 position) {
    if (Find(id)) PointerUp(id, position);
    Pointer p{id, position, position, {}, world_.time().realtimeSinceStartup()};
    pointers_.push_back(p);
    // A copy, since a sink may add or remove sinks while it is being asked.
    const auto sinks = sinks_;
    for (PointerSink* sink : sinks) {
        if (sink->OnPointerDown(p)) {
            owners_.emplace_back(id, sink);
            break;
        }
    }
}

void Input::PointerMove(int id, Vector2 position) {
    PointersMove({{id, position}});
}

void Input::PointersMove(const std::vector<std::pair<int, Vector2>>& moves) {
    std::vector<Pointer> moved;
    for (const auto& [id, position] : moves) {
        Pointer* p = Find(id);
        if (!p || p->position == position) continue;
        p->delta = position - p->position;
        p->position = position;
        moved.push_back(*p);
    }
    for (const Pointer& p : moved) {
        for (auto& [owner, sink] : owners_) {
            if (owner == p.id) {
                sink->OnPointerMove(p);
                break;
            }
        }
    }
}

void Input::PointerUp(int id, Vector2 position) {
    Pointer* p = Find(id);
    if (!p) return;
    p->delta = position - p->position;
    p->position = position;
    const Pointer copy = *p;
    // Pointer and ownership go before the sink is told, so it no longer finds this touch in
    // pointers().
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    auto it =
        std::find_if(owners_.begin(), owners_.end(), [id](const auto& o) { return o.first == id; });
    if (it == owners_.end()) return;
    PointerSink* sink = it->second;
    owners_.erase(it);
    sink->OnPointerUp(copy, false);
}

void Input::CancelAllPointers() {
    // Both lists are emptied first, so a sink that calls back in finds no pointer down.
    auto owners = std::move(owners_);
    owners_.clear();
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, sink] : owners) {
        for (const Pointer& p : pointers) {
            if (p.id == id) sink->OnPointerUp(p, true);
        }
    }
}

void Input::MouseDown(int button, Vector2 position) {
    mouse_ = position;
    if (button == 1 && !leftDown_ && !rightDown_) {
        leftDown_ = true;
        PointerDown(kMouseId, position);
    } else if (button == 3 && !rightDown_ && !leftDown_) {
        rightDown_ = true;
        // A press at x = 100 puts the two fingers at 80 and 120.
        const Vector2 half{kRightDragSpread / 2, 0};
        PointerDown(kRightDragFirstId, position - half);
        PointerDown(kRightDragFirstId + 1, position + half);
    }
}

void Input::MouseMove(Vector2 position) {
    mouse_ = position;
    if (leftDown_) PointerMove(kMouseId, position);
    if (rightDown_) {
        const Vector2 half{kRightDragSpread / 2, 0};
        PointersMove(
            {{kRightDragFirstId, position - half}, {kRightDragFirstId + 1, position + half}});
    }
}

void Input::MouseUp(int button, Vector2 position) {
    mouse_ = position;
    if (button == 1 && leftDown_) {
        leftDown_ = false;
        PointerUp(kMouseId, position);
    } else if (button == 3 && rightDown_) {
        rightDown_ = false;
        const Vector2 half{kRightDragSpread / 2, 0};
        PointerUp(kRightDragFirstId, position - half);
        PointerUp(kRightDragFirstId + 1, position + half);
    }
}

void Input::MouseWheel(Vector2 position, float notches) {
    // Notches multiply: 2 give 1.25 * 1.25 = 1.5625, and -1 gives 0.8, which undoes one step up.
    if (wheelPinch_ && notches != 0) wheelPinch_(position, std::pow(kWheelNotchScale, notches));
}

void Input::KeyDown(Key key) {
    // Repeats sent while the key is held must not count as new presses.
    if (held_[Index(key)]) return;
    held_[Index(key)] = true;
    // Between frames the stamp is for the next one: a key pressed after frame 41 gets 42, which
    // frame_ reaches in BeginFrame, and GetKeyDown is then true for that frame alone.
    pressedFrame_[Index(key)] = world_.inFrame() ? frame_ : world_.time().frameCount() + 1;
}

void Input::KeyUp(Key key) {
    held_[Index(key)] = false;
    releasedFrame_[Index(key)] = world_.inFrame() ? frame_ : world_.time().frameCount() + 1;
}

void Input::TextEntered(const std::string& utf8) {
    const uint64_t frame = world_.inFrame() ? frame_ : world_.time().frameCount() + 1;
    if (textFrame_ != frame) text_.clear();
    textFrame_ = frame;
    text_ += utf8;
}

}  // namespace sparvo
