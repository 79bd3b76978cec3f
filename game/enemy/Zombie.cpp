#include "game/enemy/Zombie.h"

#include "engine/physics/Collider2D.h"

namespace game {

void Zombie::SetHitEvent() {
  Die();
  if (isResurrection) EnterDie();
}

void Zombie::SetFireHitEvent() {
  isResurrection = false;
  Die();
}

bool Zombie::ResurrectionDelay() {
  if (!Enemy::ResurrectionDelay()) return false;
  if (auto* col = baseCol.Get()) col->SetEnabled(true);
  return true;
}

}  // namespace game
