/*
 * Keeps the list of current touches and passes changes in it to the recognizers. Pointer events
 * update the list and lead to Changed, while a frame hook calls Tick so that time alone can decide
 * a gesture. Both run a second pass, Settle, after the first has reached the enabled recognizers.
 */
#include "platform/input/GestureDispatcher.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace sparvo {

GestureDispatcher::GestureDispatcher(World& world) : world_(world) {
    Input& input = world.Service<Input>();
    input.AddSink(*this);
    input.SetWheelPinchHandler([this](Vector2 focus, float scale) {
        for (GestureRecognizer* r : recognizers_) {
            if (auto* pinch = dynamic_cast<PinchGestureRecognizer*>(r)) pinch->Inject(focus, scale);
        }
    });
    hook_ = world.AddFrameHook(FramePhase::Input, [this] { Tick(); });
}

GestureDispatcher::~GestureDispatcher() {
    world_.RemoveFrameHook(hook_);
    if (Input* input = world_.FindService<Input>()) {
        input->RemoveSink(*this);
        input->SetWheelPinchHandler(nullptr);
    }
}

void GestureDispatcher::Add(GestureRecognizer& recognizer) {
    if (std::find(recognizers_.begin(), recognizers_.end(), &recognizer) != recognizers_.end())
        return;
    recognizers_.push_back(&recognizer);
    // Recognizers share a pointer to the live list, so TryBegin also sees peers added later.
    for (GestureRecognizer* r : recognizers_) r->peers_ = &recognizers_;
}

void GestureDispatcher::Remove(GestureRecognizer& recognizer) {
    recognizer.peers_ = nullptr;
    std::erase(recognizers_, &recognizer);
}

void GestureDispatcher::ResetAll() {
    // Reset can run callbacks that add or remove recognizers, so the loop walks a copy. The
    // recognizers themselves must live until it ends.
    const auto recognizers = recognizers_;
    for (GestureRecognizer* r : recognizers) r->Reset();
}

bool GestureDispatcher::OnPointerDown(const Pointer& pointer) {
    if (touches_.empty()) ResetAll();
    touches_.push_back(pointer);
    Changed();
    return true;
}

void GestureDispatcher::OnPointerMove(const Pointer& pointer) {
    // Every touch as the input has it now, so that fingers moved together are seen together.
    bool changed = false;
    for (Pointer& p : touches_) {
        // The event's own pointer wins over the input's list for the same id.
        const Pointer* now = p.id == pointer.id ? &pointer : nullptr;
        for (const Pointer& q : world_.Service<Input>().pointers()) {
            if (!now && q.id == p.id) now = &q;
        }
        if (now && now->position != p.position) {
            p = *now;
            changed = true;
        }
    }
    // Once a finger's new position has been taken over, a later event with the same position
    // causes no second round.
    if (changed) Changed();
}

void GestureDispatcher::OnPointerUp(const Pointer& pointer, bool) {
    std::erase_if(touches_, [&](const Pointer& p) { return p.id == pointer.id; });
    // Runs for the last finger too: the empty list is what ends gestures and lets a tap fire.
    Changed();
}

void GestureDispatcher::Changed() {
    const double now = world_.time().realtimeSinceStartup();
    const auto recognizers = recognizers_;
    const auto touches = touches_;
    for (GestureRecognizer* r : recognizers) {
        if (r->enabled) r->TouchesChanged(touches, now);
    }
    // A recognizer may wait for one later in the list to fail. Settling after the first pass lets
    // it see that failure in the same round, whatever the order of registration.
    for (GestureRecognizer* r : recognizers) {
        if (r->enabled) r->Settle(touches);
    }
}

void GestureDispatcher::Tick() {
    if (touches_.empty()) return;
    const double now = world_.time().realtimeSinceStartup();
    const auto recognizers = recognizers_;
    for (GestureRecognizer* r : recognizers) {
        if (r->enabled) r->Tick(touches_, now);
    }
    for (GestureRecognizer* r : recognizers) {
        if (r->enabled) r->Settle(touches_);
    }
}

}  // namespace sparvo
