#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// The one seedable generator of the program. Integer ranges exclude their top,
// float ranges include both ends.
class Random {
public:
    static void InitState(uint64_t seed);

    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();               // [0, 1]
    static Vector2 InsideUnitCircle();  // uniform over the disc
    static Vector3 OnUnitSphere();      // uniform direction

private:
    static std::mt19937_64& Engine();
};

}  // namespace sparvo
