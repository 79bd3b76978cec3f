#pragma once
// Boar: the boar: charges along its path; a melee enemy with a blow.
#include "game/core/Const.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class Boar : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "Boar"; }

 protected:
  float DefaultMoveSpeed() const override { return Const::ENEMY_BOAR_DEFAULT_MOVE_SPEED; }
};

}  // namespace game
