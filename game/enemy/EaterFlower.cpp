/*
 * Runs a rooted plant's cycle in Standing: one pollen trigger part way through, then a turn at the
 * end. isFire keeps the pollen to once per cycle, and the "AttackType" integer tells pollen (1)
 * from bite (0).
 */
#include "game/enemy/EaterFlower.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/Const.h"

namespace game {

namespace {
constexpr float kMaxStartDelay = 2.f;  // seconds
constexpr float kPollenAt = 0.4f;      // of the 5-second cycle: 2 s in
}  // namespace

void EaterFlower::Start() {
  moveType = EnemyMoveType::Stand;
  if (isRandomDelay) startDelay = engine::Engine::Get().random().Range(0.f, kMaxStartDelay);
  MeleeEnemy::Start();
  // Set after the base start-up, because Enemy's start-up gives standing enemies a stepTime of its
  // own.
  stepTime = Const::ENEMY_EATER_FLOWER_CHANGE_DELAY;
}

engine::Routine EaterFlower::IEnemyUpdate() {
  if (isRandomDelay) co_await engine::Seconds(startDelay);
  co_await Enemy::IEnemyUpdate();
}

bool EaterFlower::Standing() {
  const float t = Progress();
  if (t >= kPollenAt && !isFire) {
    isFire = true;
    if (auto* a = anim.Get()) a->SetInteger("AttackType", 1);
    SetTrigger("TriggerAttack");
  }
  if (t >= 1) {
    timer = 0;
    isFire = false;
    ChangeFlipDirectionType();
  }
  return false;
}

bool EaterFlower::Attack() {
  if (auto* a = anim.Get()) a->SetInteger("AttackType", 0);
  return MeleeEnemy::Attack();
}

}  // namespace game
