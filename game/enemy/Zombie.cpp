/*
 * Chooses the death: a hit may be undone, fire may not.
 */
#include "game/enemy/Zombie.h"

namespace game {

void Zombie::SetHitEvent() { DieComingBack(); }
void Zombie::SetFireHitEvent() { DieForGood(); }
bool Zombie::ResurrectionDelay() { return ReturnWithBody(); }

}  // namespace game
