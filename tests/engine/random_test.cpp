/*
 * Checks the bounds of the integer and float ranges and that a seed repeats its run; fixed seeds
 * make the outcome repeatable.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

TEST(RandomTest, IntegerRangesLeaveOutTheirMaximum) {
  eng::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // In 2000 draws over five values, a reachable one is practically certain to appear.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its minimum";
  EXPECT_EQ(random.Range(5, 1), 5);
  // The width here is 2^32 - 1, which does not fit in a signed 32-bit integer.
  int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
  eng::Random random(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = random.Range(-0.1f, 0.3f);
    ASSERT_GE(v, -0.1f);
    ASSERT_LE(v, 0.3f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // A hundredth is 2.5% of the 0.4 span, so about 125 of 5000 draws should land this near each
  // end.
  EXPECT_LT(lo, -0.09f);
  EXPECT_GT(hi, 0.29f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ASeedGivesTheSameRun) {
  eng::Random a(42), b(42), c(43);
  std::vector<float> ra, rb, rc;
  for (int i = 0; i < 20; ++i) {
    ra.push_back(a.Range(0.0f, 10.0f) + static_cast<float>(a.Range(0, 100)));
    rb.push_back(b.Range(0.0f, 10.0f) + static_cast<float>(b.Range(0, 100)));
    rc.push_back(c.Range(0.0f, 10.0f) + static_cast<float>(c.Range(0, 100)));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
  // Reseeding after 20 rounds must start over.
  a.Seed(42);
  EXPECT_EQ(a.Range(0.0f, 10.0f) + static_cast<float>(a.Range(0, 100)), ra[0]);
}

}  // namespace
