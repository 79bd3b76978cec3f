#pragma once
// The game's random number source: one seeded generator (--seed), so runs
// can be repeated exactly.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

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

  /// The generator's whole state as text (numbers separated by spaces), so a
  /// recorded attempt can start from the very state it started from.
  std::string State() const {
    std::ostringstream out;
    out << gen_;
    return out.str();
  }
  /// Restores a state written by State(); false (the generator unchanged) when the text is not one.
  bool SetState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 g;
    in >> g;
    if (in.fail()) return false;
    std::string rest;
    if (in >> rest) return false;
    gen_ = g;
    return true;
  }

 private:
  std::mt19937_64 gen_{1};
};

}  // namespace engine
