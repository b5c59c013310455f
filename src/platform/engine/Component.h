#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sparvo {

class GameObject;
class Transform;
class World;
class CloneMap;

// Which per-frame calls a component takes part in; set by Behaviour<T> from what T declares.
enum ComponentCallback : uint8_t {
    kCallsUpdate = 1,
    kCallsFixedUpdate = 2,
    kCallsLateUpdate = 4,
    kCallsStart = 8,
};

// A piece of behaviour or data attached to a game object.
//
// Lifecycle: Awake once when first active, OnEnable/OnDisable as it becomes active and enabled or
// stops being so, Start before its first Update, Update / FixedUpdate / LateUpdate each frame,
// OnDestroy when destroyed. Derive from Behaviour<T> rather than from Component directly.
class Component : public Object {
public:
    Component() = default;
    // A copy starts a fresh life: it is attached, awoken and started anew. Only the enabled flag
    // and the derived class's own fields come along.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Routines run on this component and stop when its object is deactivated or it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A named message sent through the hierarchy; true when this component handles the name.
    virtual bool ReceiveMessage(std::string_view /*name*/, const std::any& /*arg*/) {
        return false;
    }

    // A copy of this component for an instantiated template, or null when it does not copy.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After the whole template is copied: point references into the template at the copy.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class CallbackList;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    uint8_t callbacks_ = 0;
    // Positions in the world's Update / FixedUpdate / LateUpdate lists and its queue of Starts.
    int slots_[4] = {-1, -1, -1, -1};
    // Made with the first routine: most components never start one.
    std::unique_ptr<std::vector<std::shared_ptr<RoutineState>>> routines_;

protected:
    void DeclareCallbacks(uint8_t callbacks) { callbacks_ = callbacks; }

private:
    void ForgetFinishedRoutines();
};

// The base of concrete components: copies by copy-construction and takes part only in the
// per-frame calls that T itself declares. Base is Component or an abstract kind of component.
template <typename T, typename Base = Component>
class Behaviour : public Base {
public:
    Behaviour() { this->DeclareCallbacks(DeclaredCallbacks()); }
    Behaviour(const Behaviour& other) : Base(other) { this->DeclareCallbacks(DeclaredCallbacks()); }

    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(*this));
        } else {
            return nullptr;
        }
    }

private:
    static constexpr uint8_t DeclaredCallbacks() {
        uint8_t c = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            c |= kCallsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            c |= kCallsFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            c |= kCallsLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) c |= kCallsStart;
        return c;
    }
};

}  // namespace sparvo
