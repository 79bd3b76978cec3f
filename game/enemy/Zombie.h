#pragma once
// Zombie: a slow walker that, with `isResurrection` set in the map, gets up
// again 8 s after the hero's jump attack or a plain arrow killed it (5 s
// lying, 3 s rising) and walks on from where it fell. Fire kills it for good.
#include "game/core/Const.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class Zombie : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "Zombie"; }
  /// Dies; with isResurrection it lies in status Die for 5 s.
  void SetHitEvent() override;
  /// Dies for good.
  void SetFireHitEvent() override;
  /// The common return, and its body collider on again.
  bool ResurrectionDelay() override;

 protected:
  float DefaultMoveSpeed() const override { return Const::ENEMY_ZOMBIE_DEFAULT_MOVE_SPEED; }
};

}  // namespace game
