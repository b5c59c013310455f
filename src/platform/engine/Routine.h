#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace sparvo {

class Component;
class World;
struct RoutineState;

// A routine: a C++20 coroutine owned by a component, resumed by the world between frames.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.3);
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//   }
//   StartRoutine(Blink());
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // co_await Child(): runs the child on the same owner and waits until it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

// Where in the frame a waiting routine may resume.
enum class WaitPhase { Frame, FixedStep, EndOfFrame };

enum class WaitKind { None, Seconds, RealSeconds, AfterFrame, Until, Routine };

// The scheduler's record of one running routine.
struct RoutineState {
    Routine::Handle handle;
    World* world = nullptr;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;

    WaitPhase phase = WaitPhase::Frame;
    WaitKind kind = WaitKind::None;
    double until = 0;         // Seconds / RealSeconds: the time to reach
    uint64_t afterFrame = 0;  // AfterFrame: resume in a later frame than this one
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> awaited;  // Routine: resumes as soon as this one ends
    bool awaitedByAnother = false;        // some routine has waited for this one

    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

// A handle to a started routine: tells whether it still runs, can stop it, can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }

    auto operator co_await() const;

private:
    std::weak_ptr<RoutineState> state_;
};

namespace routine_detail {

// The common shape of every wait: record what to wait for, then suspend.
template <typename Setup>
struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineState& s = *h.promise().state;
        s.phase = WaitPhase::Frame;
        s.condition = nullptr;
        s.awaited.reset();
        setup(s);
    }
    void await_resume() const noexcept {}
};

template <typename Setup>
WaitAwaiter<Setup> MakeWait(Setup setup) {
    return WaitAwaiter<Setup>{std::move(setup)};
}

double SceneTime(const RoutineState& s);
double RealTime(const RoutineState& s);
uint64_t FrameCount(const RoutineState& s);

}  // namespace routine_detail

// Resumes in the first frame whose scaled time has advanced by at least `seconds`.
inline auto WaitSeconds(double seconds) {
    return routine_detail::MakeWait([seconds](RoutineState& s) {
        s.kind = WaitKind::Seconds;
        s.until = routine_detail::SceneTime(s) + seconds;
    });
}

// Like WaitSeconds, in unscaled time.
inline auto WaitSecondsRealtime(double seconds) {
    return routine_detail::MakeWait([seconds](RoutineState& s) {
        s.kind = WaitKind::RealSeconds;
        s.until = routine_detail::RealTime(s) + seconds;
    });
}

// Resumes in the next frame, after the Update calls.
inline auto NextFrame() {
    return routine_detail::MakeWait([](RoutineState& s) {
        s.kind = WaitKind::AfterFrame;
        s.afterFrame = routine_detail::FrameCount(s);
    });
}

// Resumes at the end of this frame, after rendering.
inline auto EndOfFrame() {
    return routine_detail::MakeWait([](RoutineState& s) {
        s.kind = WaitKind::None;
        s.phase = WaitPhase::EndOfFrame;
    });
}

// Resumes after the next fixed step.
inline auto NextFixedStep() {
    return routine_detail::MakeWait([](RoutineState& s) {
        s.kind = WaitKind::None;
        s.phase = WaitPhase::FixedStep;
    });
}

namespace routine_detail {
inline auto UntilAwaiter(std::function<bool()> condition) {
    return MakeWait([c = std::move(condition)](RoutineState& s) mutable {
        s.kind = WaitKind::Until;
        s.condition = std::move(c);
    });
}
}  // namespace routine_detail

// Resumes in the first frame, from the next check on, in which the condition holds.
inline auto WaitUntil(const std::function<bool()>& condition) {
    return routine_detail::UntilAwaiter(condition);
}

// GCC 12 destroys a lambda made inside a co_await expression twice, so a condition written in
// place may only capture references and plain pointers; one that owns something (a shared
// pointer, a string) is given a name first and passed by name.
template <typename F>
requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>> &&
         std::is_invocable_r_v<bool, F&>) auto WaitUntil(F&& condition) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
        "a condition written inside co_await may capture only references and plain pointers");
    return routine_detail::UntilAwaiter(std::function<bool()>(std::forward<F>(condition)));
}

inline auto RoutineHandle::operator co_await() const {
    return routine_detail::MakeWait([awaited = state_](RoutineState& s) {
        s.kind = WaitKind::Routine;
        s.awaited = awaited;
        if (auto target = awaited.lock()) target->awaitedByAnother = true;
    });
}

inline auto Wait(const RoutineHandle& handle) {
    return handle.operator co_await();
}

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

}  // namespace sparvo
