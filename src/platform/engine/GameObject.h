#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentList.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace sparvo {

class World;

// An object of a scene: a name, a layer, an active flag, a transform and components.
// Created and destroyed through its world.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_.swap(name); }  // gives back a longer name's memory
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of type T (or derived from it) on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        }
        return out;
    }

    // Searches this object, then its parents; inactive objects only when asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Searches this object, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Removes a component at the end of the frame (the transform cannot be removed).
    void RemoveComponent(Component& component);

    // Named messages: to this object's components, then up through the parents, or down through
    // the children. Components receive them by overriding ReceiveMessage. Returns whether any
    // component handled it.
    bool SendMessage(std::string_view name, const std::any& arg = {});
    bool SendMessageUpwards(std::string_view name, const std::any& arg = {});
    bool BroadcastMessage(std::string_view name, const std::any& arg = {});

    // Keeps this object (and so its hierarchy) alive across scene loads.
    bool keptAcrossScenes() const { return keptAcrossScenes_; }

    // An object left out of copies: instantiating one of its ancestors copies the rest of the
    // tree without it, and references to it from the copy keep naming it (a template's part that
    // each copy makes for itself only when it needs one). Copies of it are not left out.
    bool leftOutOfCopies() const { return leftOutOfCopies_; }
    void SetLeftOutOfCopies(bool leftOut) { leftOutOfCopies_ = leftOut; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void AttachInactive(std::unique_ptr<Component> component);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    // Brings this object and its descendants in line after activity changed at or above it.
    void OnHierarchyActivationChanged();
    void PropagateActivation(bool parentActive);
    void DestroyComponentNow(Component& c);

    // Packed: a board holds many thousands of objects.
    World* world_;
    std::string name_;
    Transform* transform_ = nullptr;
    [[no_unique_address]] ComponentList components_;
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = false;  // set when the object joins the world
    bool keptAcrossScenes_ : 1 = false;
    bool destroyPending_ : 1 = false;
    bool joined_ : 1 = false;  // fully built and part of the world's hierarchy
    bool leftOutOfCopies_ : 1 = false;
    bool releasing_ : 1 = false;  // destroyed, leaving its parent's children with others at once
    uint32_t worldIndex_ = 0;
    int layer_ = 0;
};

}  // namespace sparvo
