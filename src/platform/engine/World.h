#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneLoadOperation.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenManager.h"

namespace sparvo {

// Points in the frame where platform layers (input, rendering) hook in.
enum class FramePhase { Input, Render };

// Every object of the running program, its scenes and its frame loop.
//
// One frame, run by Step: input hooks, Start of components new since the last frame, Update,
// as many fixed steps as the frame owes (FixedUpdate, then the routines waiting for one),
// routines, tweens, LateUpdate, render hooks, end-of-frame routines, then destroys and scene
// changes asked for during the frame.
class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects -------------------------------------------------------------------------------

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies an object with its children and components. Without a parent the copy takes the
    // original's world placement; with one, the original's local placement under it, or its world
    // placement when worldPositionStays.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    // The copy of a component's object, returned as the copy of that component.
    template <typename T>
    T& Instantiate(const T& original, Transform* parent = nullptr,
                   bool worldPositionStays = false) {
        CloneMap map;
        InstantiateWithMap(original.gameObject(), parent, worldPositionStays, map);
        return *dynamic_cast<T*>(map.Find(&original));
    }

    // Destroyed at the end of this frame (after `delaySeconds` when given), children included.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

    // An active object by name, or by a path from a root ("Canvas/Menu/Play"); null if none.
    GameObject* Find(std::string_view nameOrPath) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots_) {
            if (root->gameObject().destroyPending_) continue;
            if (T* found = root->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : roots_) {
            if (root->gameObject().destroyPending_) continue;
            for (T* t : root->gameObject().GetComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        }
        return out;
    }

    // Keeps an object's whole hierarchy through scene loads.
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Scenes --------------------------------------------------------------------------------

    void RegisterScene(int index, std::string name, SceneBuilder build);
    // Replaces the scene: at once between frames, at the end of the frame during one.
    bool LoadScene(int index);
    // Loads over the coming frames; with activation held back it waits at progress 0.9.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;

    // Frames --------------------------------------------------------------------------------

    void Step(double deltaSeconds);
    bool inFrame() const { return inFrame_; }
    // No frame catches up with more than this much fixed-step time.
    void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Application -----------------------------------------------------------------------------

    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // One shared instance of T per world (registries, input, the renderer's state), made on first
    // use and destroyed with the world, the last made first.
    template <typename T>
    T& Service() {
        const std::type_index key(typeid(T));
        if (auto it = services_.find(key); it != services_.end())
            return *static_cast<T*>(it->second.get());
        std::shared_ptr<void> made(new T(*this), [](void* p) { delete static_cast<T*>(p); });
        services_[key] = made;
        serviceOrder_.push_back(key);  // after what its constructor asked for: it goes first
        return *static_cast<T*>(made.get());
    }
    template <typename T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Collaborators: a feature registers its implementation of an interface that its callers
    // declare, and withdraws it when it goes. A caller reaches the registered one, or with Use a
    // do-nothing one of the world's own when none is registered.
    template <typename I>
    void Provide(I& implementation) {
        provided_[std::type_index(typeid(I))] = &implementation;
    }
    // Withdraws an implementation if it is still the registered one.
    template <typename I>
    void Withdraw(const I& implementation) {
        auto it = provided_.find(std::type_index(typeid(I)));
        if (it != provided_.end() && it->second == &implementation) provided_.erase(it);
    }
    template <typename I>
    I* Provided() const {
        auto it = provided_.find(std::type_index(typeid(I)));
        return it == provided_.end() ? nullptr : static_cast<I*>(it->second);
    }
    template <typename I>
    I& Use() {
        if (I* implementation = Provided<I>()) return *implementation;
        auto& fallback = fallbacks_[std::type_index(typeid(I))];
        if (!fallback) fallback.reset(new I(), [](void* p) { delete static_cast<I*>(p); });
        return *static_cast<I*>(fallback.get());
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }

private:
    friend class Transform;
    friend class GameObject;

    struct Scene {
        std::string name;
        SceneBuilder build;
    };
    struct FrameHook {
        int id;
        FramePhase phase;
        std::function<void()> hook;
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };

    std::vector<Transform*>& MutableRootTransforms() { return roots_; }
    GameObject& NewObject(std::string name);
    GameObject& CloneTree(const GameObject& original, CloneMap& map);
    GameObject& InstantiateWithMap(const GameObject& original, Transform* parent,
                                   bool worldPositionStays, CloneMap& map);
    void Join(GameObject& root);
    void DestroyNow(GameObject& object);
    void DestroyAll(const std::vector<Ref<GameObject>>& objects);
    // False when a callback destroyed the object already.
    bool RunDestroyCallbacks(GameObject& object);
    void DetachAll(const std::vector<Ref<GameObject>>& objects);
    void FreeTree(GameObject& object);

    void RegisterCallbacks(Component& c);
    void UnregisterCallbacks(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void RunHooks(FramePhase phase);
    void FinishFrame();
    void RunDeferredDestroys();
    void AdvanceSceneLoads();
    void ActivateScene(int index);
    template <typename Fn>
    void ForEachComponent(Fn fn);

    Time time_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    CallbackList update_{0}, fixedUpdate_{1}, lateUpdate_{2};
    CallbackList startQueue_{3};
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;

    std::unordered_map<int, Scene> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<SceneLoadOperation>> sceneLoads_;

    std::unordered_map<std::type_index, void*> provided_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> fallbacks_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<FrameHook> hooks_;
    int nextHookId_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    double maximumDeltaTime_ = 1.0 / 3.0;
};

}  // namespace sparvo
