/*
 * Turns a successful common attack into a short blow and sends every death through Die(). The two
 * kinds of death differ in isResurrection: DieComingBack reads it after Die(), while DieForGood
 * clears it first.
 */
#include "game/enemy/MeleeEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Const.h"
#include "game/enemy/EnemyNormalAttackCol.h"

namespace game {

namespace {
// How long a blow's area stays open, seconds of engine time.
constexpr float kBlowOpenTime = 0.1f;
}  // namespace

void MeleeEnemy::Awake() {
  objType = ObjectType::Enemy;
  Enemy::Awake();
}

void MeleeEnemy::Start() {
  moveSpeed = DefaultMoveSpeed();
  NormalAttackColOff();
  EnemyStart();
}

bool MeleeEnemy::Attack() {
  // A refused attack ends here, so there is no sound and the blow's area is not opened.
  if (!Enemy::Attack()) return false;
  if (HasBlowSound()) PlaySound(Const::SOUND_CLIP_ENEMY_SWORD_ATTACK);
  if (auto* area = normalAttackColScript.Get()) area->SetColEnable(true);
  Invoke([this] { NormalAttackColOff(); }, kBlowOpenTime);
  return true;
}

void MeleeEnemy::NormalAttackColOff() {
  if (auto* area = normalAttackColScript.Get()) area->SetColEnable(false);
}

void MeleeEnemy::Die() {
  SetTrigger("TriggerDie");
  isDie = true;
  Enemy::SetHitEvent();
}

void MeleeEnemy::DieComingBack() {
  Die();
  if (isResurrection) EnterDie();
}

void MeleeEnemy::DieForGood() {
  isResurrection = false;
  Die();
}

bool MeleeEnemy::ReturnWithBody() {
  // Until the common return reports success the collider is left alone, and callers get false.
  if (!Enemy::ResurrectionDelay()) return false;
  if (auto* col = baseCol.Get()) col->SetEnabled(true);
  return true;
}

void MeleeEnemy::SetHitEvent() { Die(); }
void MeleeEnemy::SetFireHitEvent() { Die(); }

}  // namespace game
