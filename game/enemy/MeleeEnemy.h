#pragma once
// MeleeEnemy: the family of enemies that kill by touch and by a short blow.
// Each kind walks or stands by the common state machine and adds its speed,
// its blow and its death: after a successful attack the blow's area opens for
// 0.1 s (engine time), with the blow's sound, and a hit kills the enemy for good.
#include "engine/core/Ref.h"
#include "game/enemy/Enemy.h"

namespace game {

class EnemyNormalAttackCol;

class MeleeEnemy : public Enemy {
 public:
  const char* TypeName() const override { return "MeleeEnemy"; }
  void Awake() override;
  /// The kind's speed, the blow's area closed, then the common start-up.
  void Start() override;
  /// The common attack, then the blow: sound, area open, closed 0.1 s later.
  bool Attack() override;
  /// "TriggerDie", dead, then the common part.
  void SetHitEvent() override;
  void SetFireHitEvent() override;
  /// Closes the blow's area.
  void NormalAttackColOff();

  engine::Ref<EnemyNormalAttackCol> normalAttackColScript;

 protected:
  /// World units per second.
  virtual float DefaultMoveSpeed() const { return 1; }
  /// Whether the blow sounds (SOUND_CLIP_ENEMY_SWORD_ATTACK).
  virtual bool HasBlowSound() const { return true; }
  /// Marks the enemy dead with its death animation and runs the common part.
  void Die();
  /// Dies; with isResurrection it lies in status Die to come back 8 s later.
  void DieComingBack();
  /// Dies for good, whatever isResurrection says (fire).
  void DieForGood();
  /// The common return, with the body's collider on again.
  bool ReturnWithBody();
};

}  // namespace game
