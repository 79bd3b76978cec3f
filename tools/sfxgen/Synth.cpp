/*
 * Shapes whole sample buffers in place and builds vowel sounds one sample at a time. A Voice keeps
 * its phase, noise and filter memory between calls, so consecutive samples must come from the same
 * object.
 */
#include "Synth.h"

#include <algorithm>

namespace sfxgen {

void RemoveDc(std::vector<float>& s) {
  if (s.empty()) return;
  double mean = 0;
  for (float v : s) mean += v;
  mean /= static_cast<double>(s.size());
  for (float& v : s) v -= static_cast<float>(mean);
}

void Normalize(std::vector<float>& s, float peak) {
  float loudest = 0;
  for (float v : s) loudest = std::max(loudest, std::fabs(v));
  // An empty or all-zero buffer has no peak, and dividing by it would fill the samples with
  // infinities or NaN.
  if (loudest <= 0) return;
  const float g = peak / loudest;
  for (float& v : s) v *= g;
}

void FadeIn(std::vector<float>& s, double seconds) {
  const int n = std::min<int>(Samples(seconds), static_cast<int>(s.size()));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeTail(std::vector<float>& s, double seconds) {
  const int n = std::min<int>(Samples(seconds), static_cast<int>(s.size()));
  const size_t start = s.size() - static_cast<size_t>(n);
  for (int i = 0; i < n; ++i) {
    // With n = 4, k runs 0.75, 0.5, 0.25, 0, so the last sample is exactly silent.
    const float k = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
    s[start + static_cast<size_t>(i)] *= k * k;
  }
}

float Voice::Sample(double hz, double f1, double f2, double f3, double breath) {
  // A glottal pulse: a sharpened sawtooth, softened so the vowel is not buzzy.
  const double p = glottis_.phase();
  // Called only to advance the phase; the sine is dropped and the pulse uses p from before the
  // step.
  glottis_.Sine(hz);
  const double pulse = p < 0.6 ? std::sin(kPi * p / 0.6) : 0.0;
  const float src =
      tilt_.LowPass(static_cast<float>(pulse * pulse * (1 - breath) + noise_.White() * breath * 0.6), 2400.0);
  b1_.Set(Biquad::Kind::BandPass, f1, 6.0);
  b2_.Set(Biquad::Kind::BandPass, f2, 8.0);
  b3_.Set(Biquad::Kind::BandPass, f3, 10.0);
  return b1_.Process(src) * 1.0f + b2_.Process(src) * 0.6f + b3_.Process(src) * 0.25f;
}

}  // namespace sfxgen
