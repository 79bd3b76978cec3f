#include "game/GameRegistration.h"

#include "game/services/ServiceComponents.h"
#include "game/stage/StageComponents.h"

namespace game {

void RegisterGameComponents() {
  RegisterServiceComponents();
  RegisterStageComponents();
}

}  // namespace game
