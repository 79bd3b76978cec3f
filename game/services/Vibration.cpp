/*
 * Maps an id to a haptic pattern and plays it if the vibration setting is on. Unknown ids end
 * quietly, without a log entry.
 */
#include "game/services/Vibration.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"

namespace game {

std::optional<engine::HapticPattern> Vibration::PatternOf(int id) {
  switch (id) {
    case Const::VIBRATION_1:
      return engine::HapticPattern::LightImpact;
    case Const::VIBRATION_2:
      return engine::HapticPattern::Selection;
    case Const::VIBRATION_3:
      return engine::HapticPattern::Success;
    case Const::VIBRATION_4:
      return engine::HapticPattern::Warning;
    case Const::VIBRATION_5:
      return engine::HapticPattern::RigidImpact;
    default:
      return std::nullopt;
  }
}

void Vibration::SetVibration(int id) {
  if (!GameManager::Instance().GetGameVibration()) return;
  auto pattern = PatternOf(id);
  if (!pattern) return;
  engine::Platform::Haptics().Play(*pattern);
  // Reached only after a pattern was played, so the trace holds no entry for a disabled setting or
  // an unknown id; without a running engine the entry is skipped.
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit("vibration", {{"id", id}});
}

}  // namespace game
