#pragma once
// CommonScript: the one user-interface test of the game.
#include "engine/core/Math.h"

namespace game {

class CommonScript {
 public:
  CommonScript() = delete;

  /// True when any raycast target of the interface (an invisible touch
  /// blocker too) lies under `inputPosition`, a window pixel (top-left origin).
  static bool IsOverUIElement(engine::Vec2 inputPosition);
};

}  // namespace game
