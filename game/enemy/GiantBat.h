#pragma once
// GiantBat: the giant bat: flies its path in the air; a melee enemy with a blow.
#include "game/core/Const.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class GiantBat : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "GiantBat"; }

 protected:
  float DefaultMoveSpeed() const override { return Const::ENEMY_BAT_DEFAULT_MOVE_SPEED; }
};

}  // namespace game
