/*
 * Keeps components in step with their object's activity and carries messages through the
 * hierarchy. Activity combines the object's own flag with its parent's state; a change visits the
 * components first, then the children. ActivateComponent and DeactivateComponent pair registration
 * with the world with OnEnable and OnDisable. Until joined_ is set, SetActive only records the
 * flag.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    AttachInactive(std::move(transform));
}

GameObject::~GameObject() {
    // Runs before the list frees its elements, so each component is already marked while its
    // siblings are destructed.
    for (auto& c : components_) c->MarkDestroyed();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    OnHierarchyActivationChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    AttachInactive(std::move(component));
    if (activeInHierarchy_) ActivateComponent(c);
}

void GameObject::AttachInactive(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroyPending_ || !c.IsAlive()) return;
    // Awake comes before the enabled check, so a disabled component on an active object is awoken
    // too.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may itself have deactivated the object or destroyed the component.
        if (!activeInHierarchy_ || c.destroyPending_ || !c.IsAlive()) return;
    }
    if (!c.enabled_ || c.enabledCalled_) return;
    // Set before registration and OnEnable, so that if OnEnable disables the component,
    // DeactivateComponent sees it as enabled and undoes both.
    c.enabledCalled_ = true;
    world_->RegisterCallbacks(c);
    c.OnEnable();
}

void GameObject::DeactivateComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    world_->UnregisterCallbacks(c);
    c.OnDisable();
}

void GameObject::OnHierarchyActivationChanged() {
    if (!joined_) return;
    const Transform* parent = transform_->parent();
    PropagateActivation(!parent || parent->gameObject().activeInHierarchy());
}

void GameObject::PropagateActivation(bool parentActive) {
    bool next = activeSelf_ && parentActive && !destroyPending_;
    // Descendants depend on this object only through this value, so if it is unchanged the whole
    // branch can be left alone.
    if (next == activeInHierarchy_) return;
    activeInHierarchy_ = next;
    // Callbacks may add components or children; those added are handled when they are added.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (activeInHierarchy_ != next) return;  // a callback changed the activation again
        if (next) {
            ActivateComponent(c);
        } else {
            c.StopAllRoutines();
            DeactivateComponent(c);
        }
    }
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        // Passes over a child that a callback moved elsewhere. The others get the current state,
        // which may have changed since next was computed.
        if (child->parent() == transform_)
            child->gameObject().PropagateActivation(activeInHierarchy_);
    }
}

void GameObject::RemoveComponent(Component& component) {
    if (&component == transform_) {
        Log::Warning("the transform of \"", name_, "\" cannot be removed");
        return;
    }
    world_->Destroy(component);
}

void GameObject::DestroyComponentNow(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it == components_.end()) return;
    // Set first, so that GetComponent, SendMessage and ActivateComponent pass over the component
    // while its last callbacks run.
    c.destroyPending_ = true;
    c.StopAllRoutines();
    DeactivateComponent(c);
    // A component that was never awoken gets no OnDestroy.
    if (c.awoken_) c.OnDestroy();
    // OnDestroy may have touched the list.
    it = std::find_if(components_.begin(), components_.end(),
                      [&](const auto& p) { return p.get() == &c; });
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    owned->MarkDestroyed();
}

bool GameObject::SendMessage(std::string_view name, const std::any& arg) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        // The call stands left of the ||, so later components still receive a message that one has
        // already handled.
        handled = c.ReceiveMessage(name, arg) || handled;
    }
    return handled;
}

bool GameObject::SendMessageUpwards(std::string_view name, const std::any& arg) {
    bool handled = false;
    Ref<Transform> t(transform_);
    while (t) {
        handled = t->gameObject().SendMessage(name, arg) || handled;
        t = Ref<Transform>(t->parent());
    }
    return handled;
}

bool GameObject::BroadcastMessage(std::string_view name, const std::any& arg) {
    bool handled = SendMessage(name, arg);
    // Copied after this object's own components have run, so children they added are included,
    // while changes made during the walk do not disturb it.
    std::vector<Ref<Transform>> children(transform_->children().begin(),
                                         transform_->children().end());
    for (auto& child : children) {
        if (child) handled = child->gameObject().BroadcastMessage(name, arg) || handled;
    }
    return handled;
}

}  // namespace sparvo
