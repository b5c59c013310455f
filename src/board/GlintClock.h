#pragma once

#include <cstdint>
#include <vector>

namespace sparvo {

class Sequin;
class World;

// A sequin's place on the glint clock: a copied sequin starts without one.
class GlintTicket {
public:
    GlintTicket() = default;
    GlintTicket(const GlintTicket&) {}
    GlintTicket& operator=(const GlintTicket&) = delete;

private:
    friend class GlintClock;
    int32_t owner_ = -1;
};

// The glint timers of every painted sequin of a world, on one clock instead of a routine each.
// A timer calls its sequin's RepeatingStarFlash first after its delay and then every half of the
// delay, at the point of the frame where waiting routines resume; timers due in the same frame
// glint in the order they were started. The world's service: world.Service<GlintClock>().
class GlintClock {
public:
    explicit GlintClock(World& world);
    ~GlintClock();
    GlintClock(const GlintClock&) = delete;
    GlintClock& operator=(const GlintClock&) = delete;

    void Start(Sequin& sequin, GlintTicket& ticket, float delaySeconds);
    // Cancels every timer of the sequin.
    void Cancel(const GlintTicket& ticket);
    // The sequin goes: its timers with it.
    void Release(GlintTicket& ticket);
    int Running(const GlintTicket& ticket) const;

private:
    struct Owner {
        Sequin* sequin = nullptr;
        uint32_t generation = 0;  // timers of an earlier generation were cancelled
        int32_t running = 0;
    };
    struct Timer {
        double due;
        uint32_t order;  // start order
        float interval;
        int32_t owner;
        uint32_t generation;
    };

    void Tick();
    void Enqueue(const Timer& timer);
    bool Current(const Timer& timer) const;

    World& world_;
    std::vector<Owner> owners_;
    std::vector<int32_t> freeOwners_;
    std::vector<Timer> queue_;  // a heap, the soonest due on top
    std::vector<Timer> due_;    // this pass's
    uint32_t started_ = 0;
    int ticker_ = 0;
};

}  // namespace sparvo
