#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerSink.h"
#include "platform/ui/PointerHandlers.h"

namespace sparvo {

class Canvas;
class GameObject;
class World;

// Gives pointers to the UI: a pointer that goes down on a graphic that catches rays (in the
// top-most canvas first) belongs to the UI until it is lifted, and the board's gestures never see
// it. Presses, clicks and drags go to the handlers above the element hit.
class EventSystem : public PointerSink {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    float dragThreshold = 10;  // pixels a pointer moves before it drags

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // The element the UI would give a pointer at this point, or null.
    GameObject* Raycast(Vector2 screen) const;

    // The element that has the keyboard (an input field being edited).
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object) { selected_ = object; }

    int pointerPriority() const override { return 0; }
    bool OnPointerDown(const Pointer& pointer) override;
    void OnPointerMove(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer, bool cancelled) override;

    // The nearest component at or above the object that takes this kind of event.
    template <typename Handler>
    static Component* FindHandler(GameObject* object);

private:
    struct Press {
        int id;
        PointerEventData data;
        Ref<Component> down, click, drag;
    };
    Press* Find(int id);

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
    Ref<GameObject> selected_;
};

}  // namespace sparvo
