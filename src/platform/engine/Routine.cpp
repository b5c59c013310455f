/*
 * Connects a coroutine to its surroundings: it logs exceptions that escape a routine, starts a
 * child routine on its parent's owner while the parent waits, and reads the world's clocks for the
 * waits.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

// Logs and returns, so the coroutine goes on to its final suspend and counts as done; the
// exception does not reach whoever resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    RoutineState& s = *parent.promise().state;
    if (!s.ownerToken->alive) return false;
    started = s.owner->StartRoutine(std::move(child));
    if (!started.IsRunning()) return false;  // finished at once: carry on without a frame's wait
    s.phase = WaitPhase::Frame;
    s.kind = WaitKind::Routine;
    s.condition = nullptr;
    s.awaited = started.State();
    // Without this flag ResumeWaitersOf returns early, and the parent would go on only when a
    // later Frame pass finds the child done.
    if (auto awaited = started.State()) awaited->awaitedByAnother = true;
    return true;
}

namespace routine_detail {
double SceneTime(const RoutineState& s) {
    return s.world->time().time();
}
double RealTime(const RoutineState& s) {
    return s.world->time().unscaledTime();
}
uint64_t FrameCount(const RoutineState& s) {
    return s.world->time().frameCount();
}
}  // namespace routine_detail

}  // namespace sparvo
