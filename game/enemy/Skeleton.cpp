/*
 * Hands the look to the animator before the melee start-up runs.
 */
#include "game/enemy/Skeleton.h"

#include "engine/anim/Animator.h"

namespace game {

void Skeleton::Start() {
  if (auto* a = anim.Get()) a->SetInteger("EnemyType", id);
  MeleeEnemy::Start();
}

}  // namespace game
