/*
 * Starts with a facing alone and dies at the first hit.
 */
#include "game/enemy/SkeletonSoldier.h"

namespace game {

void SkeletonSoldier::Start() { ChangeObjectDirectionType(objDirType, false); }

void SkeletonSoldier::SetHitEvent() {
  SetTrigger("TriggerDie");
  isDie = true;
  Enemy::SetHitEvent();
}

}  // namespace game
