#pragma once

#include <string>

#include "platform/engine/World.h"
#include "support/LogCapture.h"

namespace sparvo::testing {

// A world with no display, stepped by the test with chosen frame times, and the log it wrote.
class HeadlessWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessWorld(uint64_t seed = 1);

    World& world() { return world_; }
    World* operator->() { return &world_; }
    LogCapture& log() { return log_; }

    void Step(double dt = kFrame) { world_.Step(dt); }
    void StepFrames(int frames, double dt = kFrame);
    // Steps frames of dt until at least `seconds` of scene time have passed.
    void StepFor(double seconds, double dt = kFrame);

    // A new object with one component of type T.
    template <typename T, typename... Args>
    T& Spawn(std::string name, Args&&... args) {
        return world_.CreateObject(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
    }

private:
    LogCapture log_;  // first in, last out: it hears the world's teardown too
    World world_;
};

}  // namespace sparvo::testing
