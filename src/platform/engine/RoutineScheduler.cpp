/*
 * Runs coroutines owned by components, resuming each when its wait is over. Start runs a routine
 * at once up to its first wait; after that, Tick passes over the list for one phase, resumes what
 * is ready, removes finished entries and then runs that phase's tickers. A routine that ends, by
 * itself or through Stop, has its frame destroyed and directly resumes those awaiting it. Routines
 * and tickers may start or stop others while they run, so the lists only grow during a pass and
 * are cleaned up after it.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1.0, and a
// one-second wait would otherwise take an extra frame.
constexpr double kTimeEpsilon = 1e-9;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_) {
        if (s->handle) {
            s->handle.destroy();
            s->handle = nullptr;
        }
        // Handles may keep the state alive beyond the scheduler; done makes them report that it no
        // longer runs.
        s->done = true;
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (!state->handle) return nullptr;
    state->world = &world_;
    state->owner = &owner;
    state->ownerToken = owner.Token();
    // Must be set before the first Resume, because the awaiters reach their state through the
    // promise.
    state->handle.promise().state = state.get();
    routines_.push_back(state);
    Resume(*state);
    return state;
}

void RoutineScheduler::Stop(RoutineState& s) {
    if (s.done) return;
    if (s.running) {
        // A routine stopping itself, directly or through code it calls, is still executing in its
        // frame, so Resume destroys the frame once control is back there.
        s.stopRequested = true;
    } else {
        Finish(s);
        ++finishedSinceCompact_;
        ResumeWaitersOf(s);
    }
}

void RoutineScheduler::Finish(RoutineState& s) {
    // Set before the frame is destroyed, so a Stop reached from a destructor of the routine's
    // locals returns at once.
    s.done = true;
    s.condition = nullptr;
    if (s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.stopRequested || s.handle.done()) {
        Finish(s);
        ++finishedSinceCompact_;
        ResumeWaitersOf(s);
    }
}

void RoutineScheduler::ResumeWaitersOf(const RoutineState& finished) {
    // Whoever waits for a routine goes on in the same frame it ends.
    if (!finished.awaitedByAnother) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        // The resumed waiter may start routines and make the vector reallocate, hence the index
        // loop and the held pointer.
        std::shared_ptr<RoutineState> waiter = routines_[i];
        if (waiter->done || waiter->running || waiter->kind != WaitKind::Routine) continue;
        if (waiter->awaited.lock().get() != &finished) continue;
        // The life token is tested first because owner is a raw pointer. A waiter skipped here is
        // left to Tick, which stops it if its owner is still dead or inactive.
        if (!waiter->ownerToken->alive || !waiter->owner->gameObject().activeInHierarchy())
            continue;
        waiter->awaited.reset();
        waiter->kind = WaitKind::None;
        Resume(*waiter);
    }
}

bool RoutineScheduler::IsReady(const RoutineState& s, WaitPhase phase) const {
    if (s.phase != phase) return false;
    const Time& time = world_.time();
    switch (s.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Seconds:
            return time.time() + kTimeEpsilon >= s.until;
        case WaitKind::RealSeconds:
            return time.unscaledTime() + kTimeEpsilon >= s.until;
        case WaitKind::AfterFrame:
            return time.frameCount() > s.afterFrame;
        case WaitKind::Until:
            // Runs the routine's own code on each check, so the condition is called once per pass
            // until it returns true.
            return !s.condition || s.condition();
        case WaitKind::Routine: {
            // An expired pointer counts as finished, since Compact may already have dropped the
            // awaited state.
            auto awaited = s.awaited.lock();
            return !awaited || awaited->done;
        }
    }
    return false;
}

void RoutineScheduler::Tick(WaitPhase phase) {
    // Routines started during this pass wait for the next one.
    // A board keeps thousands of routines waiting for seconds to come: those of another phase or
    // whose time has not come are passed over before their owners are looked at. (Each state
    // stays where it is until Compact, so a reference to it outlives the routines started here.)
    const size_t count = routines_.size();
    const double now = world_.time().time();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.running || s.phase != phase) continue;
        if (s.kind == WaitKind::Seconds && now + kTimeEpsilon < s.until) continue;
        // A dead or inactive owner ends the routine for good rather than pausing it; activating
        // the owner again does not bring it back.
        if (!s.ownerToken->alive || !s.owner->gameObject().activeInHierarchy()) {
            Stop(s);
            continue;
        }
        if (IsReady(s, phase)) Resume(s);
    }
    Compact();
    RunTickers(phase);
}

int RoutineScheduler::AddTicker(WaitPhase phase, std::function<void()> tick) {
    tickers_.push_back({++nextTickerId_, phase, std::move(tick)});
    return nextTickerId_;
}

void RoutineScheduler::RemoveTicker(int id) {
    for (Ticker& ticker : tickers_) {
        // Only emptied here, because erasing would shift the entries under a RunTickers loop that
        // may be calling this.
        if (ticker.id == id) ticker.tick = nullptr;  // gone from the list after the pass
    }
}

void RoutineScheduler::RunTickers(WaitPhase phase) {
    // Tickers added during the pass run from the next one.
    const size_t count = tickers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tickers_[i].phase != phase || !tickers_[i].tick) continue;
        // The copy keeps the callable alive if it removes itself or adds a ticker that makes the
        // vector reallocate.
        std::function<void()> tick = tickers_[i].tick;
        tick();
    }
    std::erase_if(tickers_, [](const Ticker& t) { return !t.tick; });
}

// Called after the loop in Tick, since erasing moves entries and would upset its indices; the
// counter spares the scan when nothing has ended.
void RoutineScheduler::Compact() {
    if (finishedSinceCompact_ == 0) return;
    std::erase_if(routines_, [](const auto& s) { return s->done && !s->running; });
    finishedSinceCompact_ = 0;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace sparvo
