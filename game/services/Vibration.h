#pragma once
// Vibration: the short haptic patterns, by the ids of Const (VIBRATION_1..5).
// No state; obeys the vibration setting.
#include <optional>

#include "engine/platform/Haptics.h"

namespace game {

class Vibration {
 public:
  Vibration() = delete;
  /// Plays the pattern of `id` once when vibration is on; ids without a
  /// pattern do nothing.
  static void SetVibration(int id);
  /// The pattern of an id: 0 light impact, 1 selection, 2 success,
  /// 3 warning, 4 rigid impact; none for any other id.
  static std::optional<engine::HapticPattern> PatternOf(int id);
};

}  // namespace game
