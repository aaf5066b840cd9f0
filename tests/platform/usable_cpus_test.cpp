// Thread pools are sized from the processors the game may run on (its affinity), not from
// every core of the machine.
#include "platform/sdl/usable_cpus.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <vector>

namespace {

TEST(UsableCpusTest, PoolsAreSizedFromTheProcessorsGiven) {
  struct Case {
    int cpus, drawing, raster;
  };
  const Case cases[] = {{1, 0, 1}, {2, 1, 1},  {3, 2, 1}, {4, 3, 2},
                        {8, 7, 4}, {15, 7, 4}, {64, 7, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(eng::DrawingThreads(c.cpus), c.drawing) << c.cpus << " processors";
    EXPECT_EQ(eng::RasterThreads(c.cpus), c.raster) << c.cpus << " processors";
  }
}

#ifdef __linux__
TEST(UsableCpusTest, PinnedToSomeProcessorsTheGameCountsThoseOnly) {
  cpu_set_t given;
  ASSERT_EQ(sched_getaffinity(0, sizeof given, &given), 0);
  std::vector<int> mine;
  for (int i = 0; i < CPU_SETSIZE; ++i)
    if (CPU_ISSET(i, &given)) mine.push_back(i);
  EXPECT_EQ(eng::UsableCpus(), static_cast<int>(mine.size()));
  // One, two and three of the processors this test may use (as taskset -c would give).
  for (size_t n = 1; n <= 3 && n <= mine.size(); ++n) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (size_t i = 0; i < n; ++i) CPU_SET(mine[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(eng::UsableCpus(), static_cast<int>(n));
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof given, &given), 0);
}
#endif

}  // namespace
