/*
 * Runs repeating timers from one heap ordered by due time, checked once a frame. A ticket holds an
 * index into owners_, and a free list lets released slots be used again. Cancelling does not
 * search the heap: it raises the slot's generation, and timers carrying an older number are
 * dropped when they come due.
 */
#include "board/GlintClock.h"

#include <algorithm>

#include "board/Sequin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // as the routines' waits

// The standard heap puts the greatest element on top, so the comparison is reversed to bring the
// soonest timer there.
bool LaterDue(const auto& a, const auto& b) {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
}
}  // namespace

GlintClock::GlintClock(World& world) : world_(world) {
    ticker_ = world_.routines().AddTicker(WaitPhase::Frame, [this] { Tick(); });
}

GlintClock::~GlintClock() {
    world_.routines().RemoveTicker(ticker_);
}

void GlintClock::Start(Sequin& sequin, GlintTicket& ticket, float delaySeconds) {
    if (ticket.owner_ < 0) {
        if (freeOwners_.empty()) {
            ticket.owner_ = static_cast<int32_t>(owners_.size());
            owners_.emplace_back();
        } else {
            ticket.owner_ = freeOwners_.back();
            freeOwners_.pop_back();
        }
        owners_[static_cast<size_t>(ticket.owner_)].sequin = &sequin;
    }
    Owner& owner = owners_[static_cast<size_t>(ticket.owner_)];
    ++owner.running;
    // With a delay of 3 s the first glint comes after 3 s and the next ones 1.5 s apart.
    Enqueue({world_.time().time() + delaySeconds, started_++, delaySeconds / 2, ticket.owner_,
             owner.generation});
}

void GlintClock::Cancel(const GlintTicket& ticket) {
    if (ticket.owner_ < 0) return;
    Owner& owner = owners_[static_cast<size_t>(ticket.owner_)];
    ++owner.generation;
    owner.running = 0;
}

void GlintClock::Release(GlintTicket& ticket) {
    if (ticket.owner_ < 0) return;
    Cancel(ticket);
    owners_[static_cast<size_t>(ticket.owner_)].sequin = nullptr;
    // The slot keeps its raised generation, so old timers still queued cannot fire for the next
    // sequin that takes it.
    freeOwners_.push_back(ticket.owner_);
    ticket.owner_ = -1;
}

int GlintClock::Running(const GlintTicket& ticket) const {
    return ticket.owner_ < 0 ? 0 : owners_[static_cast<size_t>(ticket.owner_)].running;
}

void GlintClock::Enqueue(const Timer& timer) {
    queue_.push_back(timer);
    std::push_heap(queue_.begin(), queue_.end(), LaterDue<Timer, Timer>);
}

bool GlintClock::Current(const Timer& timer) const {
    return owners_[static_cast<size_t>(timer.owner)].generation == timer.generation;
}

void GlintClock::Tick() {
    const double now = world_.time().time();
    // Due timers are all taken out before any glint runs, so one put back during the pass waits
    // for a later tick.
    due_.clear();
    while (!queue_.empty() && now + kTimeEpsilon >= queue_.front().due) {
        std::pop_heap(queue_.begin(), queue_.end(), LaterDue<Timer, Timer>);
        if (Current(queue_.back())) due_.push_back(queue_.back());
        queue_.pop_back();
    }
    std::sort(due_.begin(), due_.end(),
              [](const Timer& a, const Timer& b) { return a.order < b.order; });
    for (const Timer& timer : due_) {
        if (!Current(timer)) continue;  // cancelled by an earlier glint of this pass
        Owner& owner = owners_[static_cast<size_t>(timer.owner)];
        Sequin& sequin = *owner.sequin;
        if (!sequin.gameObject().activeInHierarchy()) {
            // An inactive sequin loses all its timers, not just this one, and needs a new Start to
            // glint again.
            ++owner.generation;
            owner.running = 0;
            continue;
        }
        sequin.RepeatingStarFlash();
        // The flash may itself have cancelled the timer, so it is checked again before being put
        // back.
        if (!Current(timer)) continue;
        Timer next = timer;
        // The next time counts from now and not from the missed due time, so a long frame causes
        // no burst of glints. The copied order keeps the timer's place among its peers.
        next.due = world_.time().time() + timer.interval;
        Enqueue(next);
    }
}

}  // namespace sparvo
