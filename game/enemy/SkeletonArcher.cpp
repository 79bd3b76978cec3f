/*
 * Gives the animator its look number, then runs the archer's start-up.
 */
#include "game/enemy/SkeletonArcher.h"

#include "engine/anim/Animator.h"

namespace game {

void SkeletonArcher::Start() {
  if (auto* a = anim.Get()) a->SetInteger("EnemyType", id);
  EnemyArcher::Start();
}

}  // namespace game
