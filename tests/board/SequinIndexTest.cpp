#include <gtest/gtest.h>

#include "board/SequinIndex.h"

namespace sparvo {
namespace {

TEST(SequinIndex, FindsEachSequinsPlaceAndKeepsTheFirstOfTwo) {
    // Only the addresses matter: the index never reads a sequin.
    alignas(8) char board[64] = {};
    const auto* first = reinterpret_cast<const Sequin*>(board + 40);
    const auto* second = reinterpret_cast<const Sequin*>(board + 8);
    const auto* third = reinterpret_cast<const Sequin*>(board + 24);
    const auto* absent = reinterpret_cast<const Sequin*>(board + 16);
    SequinIndex index;
    EXPECT_EQ(index.find(first), index.end());
    index.reserve(3);
    index.emplace(first, 0);
    index.emplace(second, 1);
    index.emplace(third, 2);
    index.emplace(second, 7);  // a second place for the same sequin is not taken
    ASSERT_NE(index.find(first), index.end());
    EXPECT_EQ(index.find(first)->second, 0);
    EXPECT_EQ(index.find(second)->second, 1);
    EXPECT_EQ(index.find(third)->second, 2);
    EXPECT_EQ(index.find(absent), index.end());
    EXPECT_EQ(index.size(), 3u);
    index.clear();
    EXPECT_EQ(index.find(first), index.end());
    index.emplace(third, 4);
    EXPECT_EQ(index.find(third)->second, 4);
}

}  // namespace
}  // namespace sparvo
