/*
 * Names the haptic patterns and, on a desktop, emits each played one to the running engine's trace
 * under that name; with no engine running, Play does nothing.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Engine.h"

namespace engine {

const char* ToString(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::RigidImpact:
      return "RigidImpact";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

void DesktopHaptics::Play(HapticPattern pattern) {
  if (Engine* e = Engine::TryGet()) e->trace().Emit("haptics", {{"pattern", ToString(pattern)}});
}

}  // namespace engine
