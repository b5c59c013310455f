/*
 * Draws from the shared Random generator to check the bounds of its ranges and shapes, and that
 * one seed repeats its first value.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"

namespace sparvo {
namespace {

TEST(RandomDraws, RangesAndShapesAndSeeding) {
    Random::InitState(42);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        int n = Random::Range(0, 4);
        ints.insert(n);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    // The integer range leaves out its top, 4. With 2000 draws, missing one of four values is
    // practically impossible.
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its bottom

    Random::InitState(9);
    const float a = Random::Value();
    Random::InitState(9);
    EXPECT_EQ(Random::Value(), a);
}

}  // namespace
}  // namespace sparvo
