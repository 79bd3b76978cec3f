/*
 * Sets up the ghost's speed and its death by fire on top of the common enemy behaviour.
 */
#include "game/enemy/Ghost.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Const.h"

namespace game {

void Ghost::Awake() {
  objType = ObjectType::Enemy;
  Enemy::Awake();
}

void Ghost::Start() {
  moveSpeed = Const::ENEMY_GHOST_DEFAULT_MOVE_SPEED;
  EnemyStart();
}

void Ghost::SetFireHitEvent() {
  SetTrigger("TriggerDie");
  isDie = true;
  // Empty entries are skipped; the fists are off before the common part runs.
  for (auto& hand : hands)
    if (auto* c = hand.Get()) c->SetEnabled(false);
  Enemy::SetFireHitEvent();
}

void Ghost::SetGhostDeadEffect() {
  if (auto* fx = deadEffect.Get()) fx->Play();
}

}  // namespace game
