#include "support/HeadlessWorld.h"

#include "platform/engine/Random.h"

namespace sparvo::testing {

HeadlessWorld::HeadlessWorld(uint64_t seed) {
    Random::InitState(seed);
    // Real time follows the stepped frames, so that waits in real time are deterministic too.
    world_.time().SetRealClock([this] { return world_.time().unscaledTime(); });
}

void HeadlessWorld::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) world_.Step(dt);
}

void HeadlessWorld::StepFor(double seconds, double dt) {
    const double end = world_.time().time() + seconds - 1e-9;
    while (world_.time().time() < end) world_.Step(dt);
}

}  // namespace sparvo::testing
