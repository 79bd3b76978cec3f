#pragma once
// Clock: the wall clock the game reads (cool-downs, saved dates). The
// system clock, or with --clock one that starts at a given instant and
// advances with the engine's unscaled time, so timed rules can be tested.
#include "engine/platform/DateTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// The local date-time now.
  virtual DateTime Now() const = 0;
  /// The UTC date-time now.
  DateTime UtcNow() const { return Now().ToUniversalTime(); }
};

/// The machine's clock.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
};

/// Starts at `start` when made and advances with the running engine's
/// unscaled time (seconds; frames of exactly 1/60 s when headless).
class EngineTimeClock final : public Clock {
 public:
  explicit EngineTimeClock(DateTime start);
  DateTime Now() const override;

 private:
  DateTime start_;
  double engineTimeAtStart_ = 0;  // unscaled seconds
};

/// A test clock that only moves when told.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now = {}) : now_(now.ToLocalTime()) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now.ToLocalTime(); }
  /// Moves the clock `seconds` forward.
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace engine
