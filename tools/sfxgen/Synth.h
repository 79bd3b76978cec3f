#pragma once
// Small building blocks for synthesizing the game's sounds: oscillators,
// noise, filters and envelopes. Everything runs at one sample rate and is
// deterministic (the noise is seeded), so every build makes the same files.
#include <cmath>
#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// Seconds to a sample count at the sample rate.
inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

/// Seeded white noise in -1..1 (xorshift), the same on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
  /// One white sample in -1..1.
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / 8388607.5f - 1.0f;
  }
  /// Uniform in 0..1.
  float Unit() { return 0.5f * (White() + 1.0f); }

 private:
  uint32_t state_;
};

/// Phase accumulator with the usual wave shapes; the frequency may change
/// every sample (sweeps, vibrato) without clicks.
class Osc {
 public:
  /// Advances by one sample at `hz` and returns the sine.
  float Sine(double hz) { return static_cast<float>(std::sin(kTwoPi * Step(hz))); }
  /// Band-limited sawtooth (polyBLEP) at `hz`.
  float Saw(double hz) {
    const double dt = hz / kSampleRate;
    const double p = Step(hz);
    return static_cast<float>(2.0 * p - 1.0 - Blep(p, dt));
  }
  /// Band-limited square with duty `width` (0..1) at `hz`.
  float Square(double hz, double width = 0.5) {
    const double dt = hz / kSampleRate;
    const double p = Step(hz);
    double v = p < width ? 1.0 : -1.0;
    v += Blep(p, dt);
    double q = p - width;
    if (q < 0) q += 1.0;
    v -= Blep(q, dt);
    return static_cast<float>(v);
  }
  /// Triangle at `hz`.
  float Triangle(double hz) {
    const double p = Step(hz);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  /// The current phase, 0..1.
  double phase() const { return phase_; }
  void SetPhase(double p) { phase_ = p - std::floor(p); }

 private:
  double Step(double hz) {
    const double p = phase_;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  static double Blep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0;
  }
  double phase_ = 0;
};

/// RBJ biquad filter; the cut-off may be changed every sample.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  /// Sets the filter to `kind` at `hz` with quality `q`.
  void Set(Kind kind, double hz, double q) {
    hz = std::fmin(std::fmax(hz, 10.0), 0.45 * kSampleRate);
    const double w = kTwoPi * hz / kSampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case Kind::LowPass:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
        break;
      case Kind::HighPass:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
        break;
      case Kind::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
  }
  /// Filters one sample.
  float Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// One-pole smoothing low-pass (cheap, for noise colouring and DC blocking).
class OnePole {
 public:
  /// Low-pass at `hz`.
  float LowPass(float x, double hz) {
    const double a = 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
    y_ += a * (x - y_);
    return static_cast<float>(y_);
  }
  /// High-pass at `hz` (the input minus its low-passed self).
  float HighPass(float x, double hz) { return x - LowPass(x, hz); }

 private:
  double y_ = 0;
};

/// Attack-decay-sustain-release level at time `t` of a note held `hold`
/// seconds (release starts at `hold`). Linear attack, exponential-feel decay.
inline float Adsr(double t, double attack, double decay, double sustain, double release, double hold) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    const double d = (u - attack) / decay;
    return sustain + (1.0 - sustain) * std::exp(-3.0 * d);
  };
  if (t < hold) return static_cast<float>(held(t));
  const double r = (t - hold) / release;
  if (r >= 1) return 0;
  return static_cast<float>(held(hold) * (1 - r) * (1 - r));
}

/// Quick linear attack then exponential decay with time constant `tau`.
inline float Pluck(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

/// A smooth 0→1→0 bump over `length` seconds (raised cosine).
inline float Bump(double t, double length) {
  if (t < 0 || t > length) return 0;
  return static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * t / length));
}

/// Subtracts the mean, so a one-shot sits on the centre line.
void RemoveDc(std::vector<float>& s);
/// Scales a buffer so that its loudest sample is `peak`.
void Normalize(std::vector<float>& s, float peak);
/// Ramps the first `seconds` up from silence, so a one-shot never starts on a click.
void FadeIn(std::vector<float>& s, double seconds);
/// Fades the last `seconds` of a one-shot to silence so it never ends on a click.
void FadeTail(std::vector<float>& s, double seconds);

/// A vowel made of a glottal pulse train through three formant filters;
/// used for the hero's voice (attack shout, death cries).
class Voice {
 public:
  /// One sample at pitch `hz`, formants `f1`..`f3` in Hz, breath 0..1 of
  /// noise mixed into the source.
  float Sample(double hz, double f1, double f2, double f3, double breath);

 private:
  Osc glottis_;
  Noise noise_{0x51ed27u};
  Biquad b1_, b2_, b3_;
  OnePole tilt_;
};

}  // namespace sfxgen
