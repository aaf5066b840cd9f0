#include "engine/random.h"

#include <algorithm>
#include <limits>

namespace eng {

// The standard distributions differ between standard libraries; these mappings use the
// engine's bits only, so a seed gives the same run on every platform.

float Random::Range(float min, float max) {
  constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
  // 24 bits, the precision of a float, scaled so that both ends can come out.
  double t = static_cast<double>(gen_() >> 40) / static_cast<double>(kSteps);
  float value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Draws past the last whole multiple of the span are thrown back, so that no value is
  // favoured.
  uint64_t limit =
      std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t r;
  do {
    r = gen_();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

}  // namespace eng
