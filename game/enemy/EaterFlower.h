#pragma once
// EaterFlower: a plant rooted in place. Every 5 s it turns around, and 2 s
// into each cycle it puffs its pollen; it bites a hero who comes into view.
// With `isResurrection` it grows back 8 s after a death that was not by fire.
// With `isRandomDelay` (the default) its cycles start after a random wait of
// up to 2 s, so flowers side by side do not move as one.
#include "engine/core/Routine.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class EaterFlower : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "EaterFlower"; }
  /// Rooted (speed 0, standing), the random wait drawn, the common start-up, 5 s cycles.
  void Start() override;
  /// The random wait first, then the common state machine.
  engine::Routine IEnemyUpdate() override;
  /// Pollen at 2 s of the cycle, a turn at 5 s.
  bool Standing() override;
  /// The bite ("AttackType" 0), as the melee kinds' blow.
  bool Attack() override;
  void SetHitEvent() override { DieComingBack(); }
  void SetFireHitEvent() override { DieForGood(); }
  bool ResurrectionDelay() override { return ReturnWithBody(); }

  bool isRandomDelay = true;
  bool isFire = false;
  float startDelay = 0;  ///< seconds of engine time

 protected:
  float DefaultMoveSpeed() const override { return 0; }
};

}  // namespace game
