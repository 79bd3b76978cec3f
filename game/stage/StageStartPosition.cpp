/*
 * Makes the marker a guide, so the base Awake picks its layer, and turns its transform and
 * direction into start values.
 */
#include "game/stage/StageStartPosition.h"

#include "engine/core/Transform.h"

namespace game {

void StageStartPosition::Awake() {
  objType = ObjectType::Guide;
  StageObject::Awake();
}

std::pair<engine::Vec3, int> StageStartPosition::GetPlayerStartInfo() const {
  return {transform().position(), objDirType == ObjectDirectionType::Left ? -1 : 1};
}

}  // namespace game
