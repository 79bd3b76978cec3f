#pragma once
// Engine time. Windowed frames take real time; headless frames exactly 1/60 s.
// Everything below is multiplied by the global time scale except the
// unscaled values.
#include <cstdint>

namespace engine {

struct Time {
  static constexpr float kFixedDeltaTime = 1.0f / 60.0f;  ///< seconds per physics step

  double time = 0;              ///< scaled seconds since start
  double unscaledTime = 0;      ///< real seconds since start
  float deltaTime = 0;          ///< scaled seconds of this frame
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;          ///< global time scale (0 stops time)
  uint64_t frameCount = 0;      ///< frames started so far (the current frame's number)
  double fixedAccumulator = 0;  ///< scaled seconds not yet stepped by physics
};

}  // namespace engine
