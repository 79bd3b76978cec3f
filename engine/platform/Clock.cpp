/*
 * Supplies local time from the system clock, or from a fixed start plus the engine's elapsed
 * unscaled seconds.
 */
#include "engine/platform/Clock.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

namespace {
double EngineSeconds() {
  Engine* e = Engine::TryGet();
  return e ? e->time().unscaledTime : 0.0;
}
}  // namespace

DateTime SystemClock::Now() const {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // system_clock counts from 1970 (UTC); file time ticks are 100 ns.
  int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since).count();
  return DateTime::FromFileTime(DateTime::kUnixEpochFileTime + ticks);
}

// Remembering the engine time at creation makes the clock begin exactly at `start`, even when the
// engine has been running for a while.
EngineTimeClock::EngineTimeClock(DateTime start) : start_(start.ToLocalTime()), engineTimeAtStart_(EngineSeconds()) {}

DateTime EngineTimeClock::Now() const { return start_.AddSeconds(EngineSeconds() - engineTimeAtStart_); }

}  // namespace engine
