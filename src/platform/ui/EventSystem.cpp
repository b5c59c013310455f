/*
 * Registers with the input service as a sink and turns raw pointers into presses, drags and clicks
 * on UI components. A press that hits a graphic is stored with the handlers found for it at that
 * moment. Later moves and the release look the press up by pointer id and go to those same
 * handlers, wherever the pointer is by then. Only canvases that have been added can be hit.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace sparvo {

template <typename Handler>
Component* EventSystem::FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (Component* c : t->gameObject().GetComponents<Component>()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c)) return c;
        }
    }
    return nullptr;
}

EventSystem::EventSystem(World& world) : world_(world) {
    world.Service<Input>().AddSink(*this);
}

EventSystem::~EventSystem() {
    if (Input* input = world_.FindService<Input>()) input->RemoveSink(*this);
}

void EventSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
    auto canvases = canvases_;
    // Sorting a copy leaves canvases_ in the order of adding, and the stable sort keeps that order
    // among canvases with equal sortingOrder.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        if (Graphic* hit = canvas->Raycast(screen)) return &hit->gameObject();
    }
    return nullptr;
}

EventSystem::Press* EventSystem::Find(int id) {
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
    return it == presses_.end() ? nullptr : &*it;
}

bool EventSystem::OnPointerDown(const Pointer& pointer) {
    GameObject* hit = Raycast(pointer.position);
    // No press is stored for a miss, so later moves and the release of this pointer are ignored
    // here.
    if (!hit) return false;
    Press press{
        pointer.id, {pointer.id, pointer.position, pointer.position, {}, false, hit}, {}, {}, {}};
    // Each kind of handler is searched for separately, so a press on a row can give its click to
    // the row and its drag to a parent further up.
    press.down = FindHandler<IPointerDownHandler>(hit);
    press.click = FindHandler<IPointerClickHandler>(hit);
    press.drag = FindHandler<IDragHandler>(hit);
    if (!press.drag) press.drag = FindHandler<IBeginDragHandler>(hit);
    // A press on another element takes the keyboard away; an input field notices in its next
    // Update and ends the edit.
    if (selected_ && selected_.Get() != hit) selected_ = nullptr;
    presses_.push_back(press);
    if (Component* down = presses_.back().down.Get()) {
        dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(presses_.back().data);
    }
    return true;
}

void EventSystem::OnPointerMove(const Pointer& pointer) {
    Press* press = Find(pointer.id);
    if (!press) return;
    PointerEventData& e = press->data;
    e.delta = pointer.position - e.position;
    e.position = pointer.position;
    Component* drag = press->drag.Get();
    if (!e.dragging) {
        // Distance is measured straight from the press point: with a threshold of 10, an offset of
        // (6, 8) is just enough. Without a drag handler dragging stays false, so a long slide can
        // still end as a click.
        if ((e.position - e.pressPosition).Magnitude() < dragThreshold || !drag) return;
        e.dragging = true;
        if (auto* begin = dynamic_cast<IBeginDragHandler*>(drag)) begin->OnBeginDrag(e);
    }
    if (auto* handler = dynamic_cast<IDragHandler*>(press->drag.Get())) handler->OnDrag(e);
}

void EventSystem::OnPointerUp(const Pointer& pointer, bool cancelled) {
    Press* found = Find(pointer.id);
    if (!found) return;
    // Copied and removed before any handler runs, so changes to presses_ made by a handler cannot
    // invalidate the data in use.
    Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.id == pointer.id; });
    PointerEventData& e = press.data;
    e.delta = pointer.position - e.position;
    e.position = pointer.position;
    if (auto* up = dynamic_cast<IPointerUpHandler*>(press.down.Get())) up->OnPointerUp(e);
    // A drag never ends as a click. A cancelled pointer still gets its up and end-drag calls and
    // loses only the click.
    if (e.dragging) {
        if (auto* end = dynamic_cast<IEndDragHandler*>(press.drag.Get())) end->OnEndDrag(e);
        return;
    }
    if (cancelled) return;
    // A click: lifted over the element that took the press.
    Component* click = press.click.Get();
    // The graphic under the release may differ from the one pressed, as long as the search upwards
    // from it reaches the same click handler.
    if (click && FindHandler<IPointerClickHandler>(Raycast(pointer.position)) == click) {
        dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(e);
    }
}

}  // namespace sparvo
