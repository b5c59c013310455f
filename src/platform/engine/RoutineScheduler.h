#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace sparvo {

class Component;
class World;

// Runs the routines of one world: starts them, resumes the waiting ones in their frame phase,
// and stops them with their owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    std::shared_ptr<RoutineState> Start(Component& owner, Routine routine);
    void Stop(RoutineState& state);

    // Resumes every routine waiting in this phase whose wait is over.
    void Tick(WaitPhase phase);
    size_t RunningCount() const;

    // A call made in every pass of a phase, after its routines: for timers far lighter than a
    // routine each, kept by whoever has thousands of them. Returns an id for RemoveTicker.
    int AddTicker(WaitPhase phase, std::function<void()> tick);
    void RemoveTicker(int id);

private:
    bool IsReady(const RoutineState& s, WaitPhase phase) const;
    void Resume(RoutineState& s);
    void ResumeWaitersOf(const RoutineState& finished);
    static void Finish(RoutineState& s);
    void Compact();
    void RunTickers(WaitPhase phase);

    struct Ticker {
        int id;
        WaitPhase phase;
        std::function<void()> tick;
    };

    World& world_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    size_t finishedSinceCompact_ = 0;
    std::vector<Ticker> tickers_;
    int nextTickerId_ = 0;
};

}  // namespace sparvo
