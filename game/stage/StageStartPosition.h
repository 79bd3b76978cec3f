#pragma once
// StageStartPosition: where the player starts; its objDirType gives the
// facing at the start (Left faces left, None and Right face right).
#include <utility>

#include "engine/core/Math.h"
#include "game/stage/StageObject.h"

namespace game {

class StageStartPosition : public StageObject {
 public:
  const char* TypeName() const override { return "StageStartPosition"; }
  void Awake() override;
  /// The marker's world position (world units) and the facing: -1 left, +1 right.
  std::pair<engine::Vec3, int> GetPlayerStartInfo() const;
};

}  // namespace game
