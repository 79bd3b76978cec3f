#pragma once
// The game's random number source: one seeded generator (--seed), so runs
// can be repeated exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  void Seed(uint64_t seed) { gen_.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
  }
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(gen_);
  }
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_{1};
};

}  // namespace engine
