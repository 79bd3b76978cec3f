#pragma once
// PlayerNeedleGround: ground on which needles grow where the hero jumped off
// (the needle ground of the second dungeon derives from it and hands itself
// to Player::SetNeedlePlat while the hero stands on it).
#include "engine/core/Math.h"

namespace game {

class PlayerNeedleGround {
 public:
  virtual ~PlayerNeedleGround() = default;
  /// The hero took off at `position` (world units, its feet).
  virtual void SetNeedleStart(engine::Vec3 position) = 0;
};

}  // namespace game
