#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

TEST(RandomTest, ASeedReplaysItsSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int drawn = a.range(0, 1000);
    EXPECT_EQ(drawn, b.range(0, 1000));
    // One difference in the 100 draws is enough, since neighbouring seeds may agree now and then.
    differs |= drawn != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.reseed(7);
  b.reseed(7);
  EXPECT_EQ(a.next(), b.next());
}

TEST(RandomTest, IntegersStayInTheHalfOpenRangeAndReachEveryValue) {
  Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int drawn = random.range(0, 5);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 5);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random.range(3, 3), 3);  // an empty range gives its minimum
  EXPECT_EQ(random.range(-2147483647 - 1, -2147483647), -2147483647 - 1);
}

TEST(RandomTest, FloatsStayInTheClosedRange) {
  Random random(2);
  float low = 100, high = -100;
  for (int i = 0; i < 5000; ++i) {
    const float drawn = random.range(25.0f, 35.0f);
    ASSERT_GE(drawn, 25.0f);
    ASSERT_LE(drawn, 35.0f);
    low = std::min(low, drawn);
    high = std::max(high, drawn);
  }
  // Each outer 0.1 is a hundredth of the width of 10, so 5000 even draws should hit it about 50
  // times.
  EXPECT_LT(low, 25.1f);
  EXPECT_GT(high, 34.9f);
}

}  // namespace
}  // namespace qv
