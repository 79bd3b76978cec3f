/*
 * Runs the registration functions of the service, stage, moving, player, enemy and event
 * components one after another, keeping no state of its own.
 */
#include "game/GameRegistration.h"

#include "game/enemy/EnemyComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/stage/EventComponents.h"
#include "game/stage/MovingComponents.h"
#include "game/stage/StageComponents.h"

namespace game {

void RegisterGameComponents() {
  RegisterServiceComponents();
  RegisterStageComponents();
  RegisterMovingComponents();
  RegisterPlayerComponents();
  RegisterEnemyComponents();
  RegisterEventComponents();
}

}  // namespace game
