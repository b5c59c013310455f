/*
 * Runs a program's objects through their life: it makes and copies them, steps them frame by
 * frame, and frees them. Creating and cloning build a whole tree first and then join it, so
 * activation starts on finished objects. Destroying mostly works by flags and queues: an object is
 * marked when asked for and freed by the work at the end of the frame, where scene changes also
 * happen. Callbacks may create or destroy objects at almost any point, so the code holds Ref
 * handles across them and checks each again before use. Components take part in a frame through
 * the callback lists, and get their per-frame calls only once they have started.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Log.h"

namespace sparvo {

World::World() : routines_(*this), tweens_(time_, *this) {}

World::~World() {
    // Tweens end first, while the objects they write to still exist.
    tweens_.KillAll();
    // Objects go without callbacks: the program is ending and the callbacks would reach into a
    // half-torn-down world.
    for (auto& object : objects_) {
        for (auto& c : object->components_) c->StopAllRoutines();
    }
    // Objects go before the services, so a component's destructor can still reach a service.
    objects_.clear();
    // A service may still reach those made before it while it goes.
    for (auto key = serviceOrder_.rbegin(); key != serviceOrder_.rend(); ++key) {
        // The service leaves the map before it is destroyed: looking it up from its own destructor
        // finds nothing rather than a half-destroyed instance.
        std::shared_ptr<void> service = std::move(services_[*key]);
        services_.erase(*key);
        service.reset();
    }
}

// Objects -----------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    // The object's place in objects_, kept exact so that FreeTree can remove it without a search.
    object.worldIndex_ = static_cast<uint32_t>(objects_.size() - 1);
    // Each new object begins without a parent; callers that have one detach it and attach it
    // again.
    object.transform_->AttachTo(nullptr);
    return object;
}

// Marks the whole tree as joined before telling the root of its activation, so that whatever
// activation sets off finds no part of the tree still outside the world.
void World::Join(GameObject& root) {
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        object->joined_ = true;
        for (Transform* child : object->transform_->children())
            pending.push_back(&child->gameObject());
    }
    root.OnHierarchyActivationChanged();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& object = NewObject(std::move(name));
    // The parent is set before joining, so the object's first activation already takes its
    // ancestors into account.
    if (parent) {
        object.transform_->DetachFromParent();
        object.transform_->AttachTo(parent);
    }
    Join(object);
    return object;
}

// Copies one object and, by recursion, its children, recording each original and its copy in the
// map. The result is not yet joined and its components still refer to the originals;
// InstantiateWithMap finishes both.
GameObject& World::CloneTree(const GameObject& original, CloneMap& map) {
    GameObject& copy = NewObject(original.name_);
    copy.components_.reserve(original.components_.size());
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    Transform& t = *copy.transform_;
    const Transform& from = *original.transform_;
    t.localPosition_ = from.localPosition_;
    t.localRotation_ = from.localRotation_;
    t.localScale_ = from.localScale_;
    map.Add(&original, &copy);
    map.Add(&from, &t);
    for (const auto& component : original.components_) {
        // The copy already has a transform of its own, filled in above, and a component about to
        // be destroyed is not carried over.
        if (component.get() == original.transform_ || component->destroyPending_) continue;
        std::unique_ptr<Component> clone = component->Clone();
        // A component whose Clone returns null is left out of the copy.
        if (!clone) continue;
        map.Add(component.get(), clone.get());
        copy.AttachInactive(std::move(clone));
    }
    for (Transform* child : from.children_) {
        if (child->gameObject().leftOutOfCopies_) continue;
        GameObject& childCopy = CloneTree(child->gameObject(), map);
        childCopy.transform_->DetachFromParent();
        childCopy.transform_->AttachTo(&t);
    }
    return copy;
}

GameObject& World::InstantiateWithMap(const GameObject& original, Transform* parent,
                                      bool worldPositionStays, CloneMap& map) {
    GameObject& copy = CloneTree(original, map);
    copy.name_ += "(Clone)";
    // Every copied component points its references into the copy.
    std::vector<GameObject*> pending{&copy};
    // This waits until the whole tree is cloned, because a reference may point to a component
    // copied later than the one holding it.
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        for (auto& c : object->components_) c->RemapReferences(map);
        for (Transform* child : object->transform_->children())
            pending.push_back(&child->gameObject());
    }

    Transform& t = *copy.transform_;
    const Transform& from = *original.transform_;
    // Say the original has local x 1 under a parent at x 10, with no rotation or scaling. Without
    // a new parent the copy lands at world x 11. Under a parent at x 5 it keeps local x 1 and
    // lands at 6, or with worldPositionStays stays at 11. Only position and rotation are kept this
    // way; the scale remains the local one.
    const bool keepWorld = !parent || worldPositionStays;
    const Vector3 worldPosition = from.position();
    const Quaternion worldRotation = from.rotation();
    if (parent) {
        t.DetachFromParent();
        t.AttachTo(parent);
    }
    if (keepWorld) {
        t.SetPosition(worldPosition);
        t.SetRotation(worldRotation);
    }
    t.MarkDirty();
    // Joining comes last, so activation finds references remapped and the placement final.
    Join(copy);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    CloneMap map;
    return InstantiateWithMap(original, parent, worldPositionStays, map);
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // The object is not marked until its time comes, so searches still find it meanwhile. The
        // Ref lets it be destroyed earlier by other means.
        timedDestroys_.push_back({Ref<GameObject>(object), time_.time() + delaySeconds});
        return;
    }
    // The flag keeps an object from being queued twice, and hides it from searches until it is
    // freed.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    // An object cannot do without its transform, so destroying that destroys the whole object.
    if (&component == component.gameObject().transform_) {
        Destroy(component.gameObject());
        return;
    }
    component.destroyPending_ = true;
    // The component is deactivated at once; only its freeing waits for the queue.
    component.gameObject().DeactivateComponent(component);
    componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject& object) {
    // Unlike Destroy, this runs the callbacks and frees the tree before returning, so the caller's
    // reference is dead afterwards.
    DestroyNow(object);
}

void World::DestroyNow(GameObject& object) {
    DestroyAll({Ref<GameObject>(object)});
}

// Every object is deactivated and told it is destroyed before any is freed; then they leave their
// sibling lists in one pass per list, so that destroying many siblings costs what they number.
void World::DestroyAll(const std::vector<Ref<GameObject>>& objects) {
    std::vector<Ref<GameObject>> leaving;
    leaving.reserve(objects.size());
    for (const Ref<GameObject>& ref : objects) {
        if (GameObject* object = ref.Get(); object && RunDestroyCallbacks(*object))
            leaving.push_back(ref);
    }
    DetachAll(leaving);
    for (const Ref<GameObject>& ref : leaving) {
        // Checked again, since a later object's callbacks may have destroyed an earlier one in the
        // list.
        if (GameObject* object = ref.Get()) FreeTree(*object);
    }
}

bool World::RunDestroyCallbacks(GameObject& object) {
    Ref<GameObject> alive(object);
    object.destroyPending_ = true;
    object.PropagateActivation(false);
    // Deactivation runs callbacks, and one of them may have destroyed this very object.
    if (!alive) return false;
    // OnDestroy for the whole tree, parents before children.
    std::vector<Ref<GameObject>> tree{alive};
    // Walked by index because the list grows as children are appended, which may move its storage.
    for (size_t i = 0; i < tree.size(); ++i) {
        if (!tree[i]) continue;
        for (Transform* child : tree[i]->transform_->children())
            tree.emplace_back(child->gameObject());
    }
    for (auto& member : tree) {
        if (!member) continue;
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component& c = *member->components_[i];
            c.StopAllRoutines();
            // Only a component that has awoken gets OnDestroy. The flag is set before the call, so
            // a nested destroy, or a parent and child both in the list, does not call it twice.
            if (c.awoken_ && !c.destroyPending_) {
                c.destroyPending_ = true;
                c.OnDestroy();
            }
            c.destroyPending_ = true;
        }
    }
    return static_cast<bool>(alive);
}

void World::DetachAll(const std::vector<Ref<GameObject>>& objects) {
    // The affected sibling lists, each once: a thousand siblings leaving one parent cost a single
    // sweep of its list, not a thousand removals.
    std::unordered_set<std::vector<Transform*>*> lists;
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref.Get();
        if (!object || object->releasing_) continue;
        object->releasing_ = true;
        Transform* parent = object->transform_->parent_;
        lists.insert(parent ? &parent->children_ : &roots_);
    }
    // Must run before anything is freed, since the sweep reads the flag from each listed object.
    for (std::vector<Transform*>* list : lists)
        std::erase_if(*list, [](const Transform* t) { return t->gameObject().releasing_; });
    // Parents are cleared only now, as the first loop needed them to find the lists.
    for (const Ref<GameObject>& ref : objects) {
        if (GameObject* object = ref.Get()) object->transform_->parent_ = nullptr;
    }
}

void World::FreeTree(GameObject& object) {
    // A copy, so the walk holds whatever freeing a child does to the list.
    std::vector<Transform*> children = object.transform_->children();
    for (Transform* child : children) FreeTree(child->gameObject());
    for (auto& c : object.components_) {
        UnregisterCallbacks(*c);
        // Told before the memory goes, since tweens are looked up by the target's address.
        tweens_.TargetGone(*c);
        c->MarkDestroyed();
    }
    tweens_.TargetGone(object);
    object.MarkDestroyed();
    // Read only after the children are freed, because their removal may have moved this object to
    // another slot.
    const size_t index = object.worldIndex_;
    if (index != objects_.size() - 1) {
        // The last object fills the gap. Freeing slot 1 of A, B, C, D moves D there, sets its
        // index to 1 and drops B from the end, so the order of objects_ means nothing.
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = static_cast<uint32_t>(index);
    }
    objects_.pop_back();
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    // "Canvas/Menu/Play" looks for "Menu/Play" under each root named Canvas, going on to the next
    // such root if that fails. A name without a slash is searched for through the whole hierarchy.
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* root : roots_) {
            GameObject& object = root->gameObject();
            if (object.name() != rootName || object.destroyPending_) continue;
            Transform* found = root->Find(nameOrPath.substr(slash + 1));
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    // Pushed in reverse so that the first root, and below it the first child, is visited first.
    std::vector<Transform*> pending(roots_.rbegin(), roots_.rend());
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        GameObject& object = t->gameObject();
        // Skips everything beneath as well, since nothing under an inactive object is active.
        if (!object.activeInHierarchy() || object.destroyPending_) continue;
        if (object.name() == nameOrPath) return &object;
        pending.insert(pending.end(), t->children().rbegin(), t->children().rend());
    }
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform_->root();
    if (&root != object.transform_) {
        Log::Warning("only a root object is kept across scenes; keeping the root of \"",
                     object.name(), "\"");
    }
    // The flag belongs on the root, as a scene change looks only at roots.
    root.gameObject().keptAcrossScenes_ = true;
}

// Scenes ------------------------------------------------------------------------------------

void World::RegisterScene(int index, std::string name, SceneBuilder build) {
    scenes_[index] = Scene{std::move(name), std::move(build)};
}

std::string World::activeSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

// True means the request was accepted, not that the scene is in place. During a frame, a later
// request replaces an earlier one.
bool World::LoadScene(int index) {
    if (!scenes_.contains(index)) {
        Log::Error("there is no scene with index ", index);
        return false;
    }
    if (inFrame_) {
        pendingScene_ = index;
    } else {
        ActivateScene(index);
    }
    return true;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int index) {
    if (!scenes_.contains(index)) {
        Log::Error("there is no scene with index ", index);
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(index);
    sceneLoads_.push_back(operation);
    return operation;
}

void World::ActivateScene(int index) {
    std::vector<Ref<GameObject>> leaving;
    for (Transform* root : roots_) {
        if (!root->gameObject().keptAcrossScenes_) leaving.emplace_back(root->gameObject());
    }
    DestroyAll(leaving);
    // Set before building, so the builder already sees the new scene as the active one.
    activeScene_ = index;
    scenes_.at(index).build(*this);
}

void World::AdvanceSceneLoads() {
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        ActivateScene(index);
    }
    // One scene comes in per frame, in the order asked for.
    for (size_t i = 0; i < sceneLoads_.size(); ++i) {
        SceneLoadOperation& op = *sceneLoads_[i];
        // A load asked for during one frame reaches 0.9 at that frame's end and can be activated
        // at the end of the next at the earliest.
        if (!op.loaded_) {
            op.loaded_ = true;
            op.progress_ = 0.9f;
            continue;
        }
        // Only the first in line may activate, so one held back also holds those behind it.
        if (i > 0 || !op.allowActivation_) continue;
        // Keeps the operation alive once it leaves the list, as op refers into it.
        auto done = sceneLoads_[i];
        sceneLoads_.erase(sceneLoads_.begin());
        ActivateScene(op.sceneIndex_);
        done->progress_ = 1;
        done->isDone_ = true;
        for (auto& callback : done->completed_) callback();
        break;
    }
}

// Frames ------------------------------------------------------------------------------------

void World::RegisterCallbacks(Component& c) {
    if (c.callbacks_ & kCallsUpdate) update_.Add(c);
    if (c.callbacks_ & kCallsFixedUpdate) fixedUpdate_.Add(c);
    if (c.callbacks_ & kCallsLateUpdate) lateUpdate_.Add(c);
    // What neither starts nor takes per-frame calls is started at once, without queuing.
    constexpr uint8_t kNeedsStart =
        kCallsStart | kCallsUpdate | kCallsFixedUpdate | kCallsLateUpdate;
    // A component enabled again has already started and must not be queued for a second Start.
    if (c.started_) return;
    if (c.callbacks_ & kNeedsStart) {
        startQueue_.Add(c);
    } else {
        c.started_ = true;
    }
}

void World::UnregisterCallbacks(Component& c) {
    // All four lists are asked, whichever of them the component is in.
    update_.Remove(c);
    fixedUpdate_.Remove(c);
    lateUpdate_.Remove(c);
    startQueue_.Remove(c);
}

void World::RunStarts() {
    // Components enabled during a Start start in the same pass; one disabled or destroyed
    // before its turn has left the queue.
    startQueue_.Drain([](Component& c) {
        if (c.started_ || !c.IsActiveAndEnabled()) return;
        // Set before the call, so a component that disables and enables itself in Start is not
        // queued again.
        c.started_ = true;
        c.Start();
    });
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime_;
    // With a step of 0.02, a gap of 0.05 gives 2 steps and leaves 0.01 for later frames. The small
    // addition keeps a gap that rounding left just under 3 steps from counting as 2.
    double owed = std::floor((time_.time_ - time_.fixedTime_) / step + 1e-4);
    // At the default maximum of 1/3 second and a step of 0.02 this is 16. A gap of 1 second owes
    // 50, so fixed time jumps ahead by 34 steps and 16 are run. At least one step is allowed even
    // when the maximum is shorter than a step.
    const double most = std::max(1.0, std::floor(maximumDeltaTime_ / step + 1e-4));
    if (owed > most) {
        time_.fixedTime_ += (owed - most) * step;  // a long stall is not replayed step by step
        owed = most;
    }
    for (int i = 0; i < static_cast<int>(owed); ++i) {
        time_.fixedTime_ += step;
        time_.inFixedStep_ = true;
        fixedUpdate_.ForEach([](Component& c) {
            if (c.started_) c.FixedUpdate();
        });
        routines_.Tick(WaitPhase::FixedStep);
        time_.inFixedStep_ = false;
    }
}

void World::RunHooks(FramePhase phase) {
    // Counted beforehand, so hooks added by a hook wait for the next run; the second test covers
    // removals.
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].hook) continue;
        // Called through a copy, so a hook may remove itself while running.
        auto hook = hooks_[i].hook;
        hook();
    }
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Ids count up from 1, so 0 is free to mean no hook.
    hooks_.push_back({++nextHookId_, phase, std::move(hook)});
    return nextHookId_;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const FrameHook& h) { return h.id == id; });
}

void World::Step(double deltaSeconds) {
    // A negative or non-finite time becomes zero, and the frame still runs in full.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
    time_.BeginFrame(deltaSeconds);
    inFrame_ = true;

    RunHooks(FramePhase::Input);
    RunStarts();
    update_.ForEach([](Component& c) {
        // A component enabled during this pass may be listed before its Start has run; it waits
        // for the next frame's starts.
        if (c.started_) c.Update();
    });
    RunFixedSteps();
    routines_.Tick(WaitPhase::Frame);
    // Before LateUpdate, which therefore sees the values tweens wrote this frame.
    tweens_.Update(time_.deltaTime(), time_.unscaledDeltaTime());
    lateUpdate_.ForEach([](Component& c) {
        if (c.started_) c.LateUpdate();
    });
    RunHooks(FramePhase::Render);
    routines_.Tick(WaitPhase::EndOfFrame);

    inFrame_ = false;
    FinishFrame();
}

void World::RunDeferredDestroys() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->object) {
            it = timedDestroys_.erase(it);
        } else if (time_.time() + 1e-9 >= it->at) {
            // Without a delay this only queues, so timedDestroys_ is not changed under the
            // iterator and the loop below frees the object this same frame.
            Destroy(*it->object);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroying may queue more (OnDestroy destroying others): run until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the member first, as callbacks may add to the queue while this batch is
        // being walked.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                tweens_.TargetGone(*c);
                c->gameObject().DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        DestroyAll(objects);
    }
}

void World::FinishFrame() {
    // Destroys come before scene changes, so objects already due to go are freed before a new
    // scene is built.
    RunDeferredDestroys();
    AdvanceSceneLoads();
    update_.Compact();
    fixedUpdate_.Compact();
    lateUpdate_.Compact();
}

// Application -------------------------------------------------------------------------------

template <typename Fn>
void World::ForEachComponent(Fn fn) {
    // Gathered as handles first, because a callback may create or destroy objects and so change
    // the lists being walked.
    std::vector<Ref<Component>> all;
    for (auto& object : objects_) {
        if (!object->activeInHierarchy() || object->destroyPending_) continue;
        for (auto& c : object->components_) {
            if (c->awoken_ && !c->destroyPending_) all.emplace_back(*c);
        }
    }
    for (auto& ref : all) {
        if (Component* c = ref.Get()) fn(*c);
    }
}

void World::SetApplicationPaused(bool paused) {
    // Components hear only of real changes, not of a repeated state.
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
    if (quitRequested_) return;
    // Only raises the flag and tells the components, once. Step does not read the flag, so frames
    // go on for as long as Step is called.
    quitRequested_ = true;
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace sparvo
