// The four colours of the shooter's balls. Pools are numbered differently (see
// BrickBrakerManager); a ball's colour is compared by this value only.
#pragma once
#include <cstdint>

namespace evc {

struct StaticBallType {
  enum class BallColor : int32_t { Red = 0, Yellow = 1, Black = 2, Blue = 3 };

  /// True for the four colours there are; a scene may hold any number.
  static constexpr bool Known(BallColor c) {
    return static_cast<int32_t>(c) >= 0 && static_cast<int32_t>(c) <= 3;
  }
};

}  // namespace evc
