#pragma once
// RotateAxe: a blade that spins about its centre without pause at a
// constant angular speed; its turning child (rotateTr) holds the blade and
// its deadly parts.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Const.h"
#include "game/stage/StageObject.h"

namespace engine {
class GameObject;
}

namespace game {

class RotateAxe : public StageObject {
 public:
  const char* TypeName() const override { return "RotateAxe"; }

  void Awake() override;
  /// Sets the start pose (0 or 90 degrees) and starts IRotateUpdate.
  void Start() override;
  /// Stops the spin, then removes the axe.
  void Remove() override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// Every frame: rotateSpeed degrees per second in the sense of rotateDirType.
  engine::Routine IRotateUpdate();

  // ---- fields, in the game's order -----------------------------------------------------
  float rotateSpeed = Const::ROTATE_FLAT_DEFAULT_ROTATE_SPEED;  ///< degrees per second
  ObjectRotateType rotateDirType = ObjectRotateType::Left;
  ObjectRotateStartType startType = ObjectRotateStartType::Horizontal;
  engine::Ref<engine::GameObject> rotateTr;
  float rotateDir = 1;  ///< +1 Left (counter-clockwise), -1 Right
  engine::RoutineHandle routine;
};

}  // namespace game
