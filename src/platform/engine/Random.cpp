/*
 * Draws its numbers from one shared 64-bit Mersenne Twister, so a seed given to InitState fixes
 * what the same sequence of later calls returns.
 */
#include "platform/engine/Random.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace sparvo {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns its lower end without drawing; Range(0, 3) gives 0, 1 or
    // 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches 1.0 exactly, so both ends are included.
    uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::kPi);
    // Area grows with the radius squared, so the square root keeps points from crowding the
    // centre: a Value of 0.25 gives radius 0.5, which encloses a quarter of the disc.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::OnUnitSphere() {
    // Equal bands of z cover equal areas of a sphere, so a uniform z and angle give a uniform
    // direction.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace sparvo
