#pragma once
// Werewolf: the werewolf: the fastest of the walkers; a melee enemy with a blow.
#include "game/core/Const.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class Werewolf : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "Werewolf"; }

 protected:
  float DefaultMoveSpeed() const override { return Const::ENEMY_WEREWOLF_DEFAULT_SPEED; }
};

}  // namespace game
