// The one uniform random source of the whole game, seedable from the command line.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  /// A float drawn uniformly from [min, max].
  float Range(float min, float max);
  /// An integer drawn uniformly from [min, max) (max excluded), min when the range is empty.
  int Range(int min, int max);
  /// A float drawn uniformly from [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
