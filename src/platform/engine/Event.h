#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sparvo {

// A class-wide event: handlers subscribe and unsubscribe by id. A handler may unsubscribe itself
// or others while the event is being raised; handlers subscribed meanwhile wait for the next one.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy (an instantiated template's event) starts with the same handlers but keeps its own
    // list from then on.
    Event(const Event& other) : state_(std::make_shared<State>(other.Copy())) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = std::make_shared<State>(other.Copy());
        return *this;
    }

    int Subscribe(Handler handler) {
        const int id = ++state_->nextId;
        state_->handlers.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(int id) {
        for (auto& entry : state_->handlers) {
            if (entry.id == id) {
                entry.id = 0;
                entry.handler = nullptr;
                ++state_->removed;
            }
        }
        if (state_->depth == 0) Compact(*state_);
    }

    void Invoke(Args... args) {
        auto state = state_;  // the event may be cleared by a handler
        ++state->depth;
        const size_t count = state->handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (state->handlers[i].id == 0) continue;
            Handler handler = state->handlers[i].handler;  // the entry may move while it runs
            handler(args...);
        }
        if (--state->depth == 0) Compact(*state);
    }

    void Clear() {
        for (auto& entry : state_->handlers) entry = {0, nullptr};
        state_->removed = state_->handlers.size();
        if (state_->depth == 0) Compact(*state_);
    }

    // The names UI code uses for the same.
    int AddListener(Handler handler) { return Subscribe(std::move(handler)); }
    void RemoveListener(int id) { Unsubscribe(id); }
    void RemoveAllListeners() { Clear(); }

    size_t HandlerCount() const { return state_->handlers.size() - state_->removed; }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    struct State {
        std::vector<Entry> handlers;
        int nextId = 0;
        int depth = 0;
        size_t removed = 0;
    };

    State Copy() const {
        State copy;
        for (const Entry& entry : state_->handlers)
            if (entry.id != 0) copy.handlers.push_back(entry);
        copy.nextId = state_->nextId;
        return copy;
    }

    static void Compact(State& state) {
        if (state.removed == 0) return;
        std::erase_if(state.handlers, [](const Entry& e) { return e.id == 0; });
        state.removed = 0;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace sparvo
