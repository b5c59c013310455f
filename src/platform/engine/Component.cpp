/*
 * Ties a component to its game object, through which it reaches the transform and the world and
 * which runs the callbacks when it is enabled or disabled. Routines run in the world's scheduler.
 * The component keeps the states of those it started, so that it can stop them together.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

Transform& Component::transform() const {
    return gameObject_->transform();
}

World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive object it takes effect when ActivateComponent
    // next reads it.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) return;
    if (enabled) {
        gameObject_->ActivateComponent(*this);
    } else {
        gameObject_->DeactivateComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
        Log::Warning("a routine cannot start on the inactive object \"",
                     gameObject_ ? gameObject_->name() : std::string("?"), "\"");
        return {};
    }
    std::shared_ptr<RoutineState> state = world().routines().Start(*this, std::move(routine));
    if (!state) return {};
    if (state->done) return RoutineHandle(state);
    if (!routines_) routines_ = std::make_unique<std::vector<std::shared_ptr<RoutineState>>>();
    // From eight entries on, finished routines are dropped before each addition, so short ones do
    // not pile up.
    if (routines_->size() >= 8) ForgetFinishedRoutines();
    routines_->push_back(state);
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto state = handle.State(); state && state->owner == this) world().routines().Stop(*state);
}

void Component::StopAllRoutines() {
    if (!routines_) return;
    // The list is taken out first, so a routine started meanwhile joins the member, not the vector
    // being walked.
    auto routines = std::move(*routines_);
    routines_->clear();
    for (auto& state : routines) world().routines().Stop(*state);
}

void Component::ForgetFinishedRoutines() {
    std::erase_if(*routines_, [](const auto& s) { return s->done; });
}

}  // namespace sparvo
