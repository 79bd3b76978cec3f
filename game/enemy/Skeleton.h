#pragma once
// Skeleton: a sword-swinging walker. Its `id` picks its look through the
// animator's "EnemyType"; only the sword skeletons (id 0 and 1) sound their blow.
#include "game/core/Const.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class Skeleton : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "Skeleton"; }
  /// "EnemyType" = id, then the family's start-up.
  void Start() override;

  int id = 0;

 protected:
  float DefaultMoveSpeed() const override { return Const::ENEMY_SKELETON_DEFAULT_MOVE_SPEED; }
  /// id 0 or 1; a negative id counts as a large one.
  bool HasBlowSound() const override { return static_cast<unsigned>(id) <= 1u; }
};

}  // namespace game
