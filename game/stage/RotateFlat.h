#pragma once
// RotateFlat: a platform that flips over by half turns: it turns 180
// degrees, rests, turns on in the same sense, rests, and so on. Needles on
// its upper side, its lower side or both make a safe surface deadly after a
// flip. Its turning child (rotateTr) holds what is seen and what collides.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Const.h"
#include "game/stage/StageObject.h"

namespace engine {
class GameObject;
}

namespace game {

/// Which needle sets a rotating platform shows.
enum class RotateFlatNeedleType { None = 0, Up = 1, Down = 2, All = 3 };
const char* ToString(RotateFlatNeedleType t);
const char* ToString(ObjectRotateType t);

class RotateFlat : public StageObject {
 public:
  const char* TypeName() const override { return "RotateFlat"; }

  void Awake() override;
  /// Shows the needle sets of needleType and starts IRotateUpdate.
  void Start() override;
  /// Stops the turning, then removes the platform.
  void Remove() override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// The optional 4 s start rest, then half turns and rests without end.
  engine::Routine IRotateUpdate();

  // ---- fields, in the game's order -----------------------------------------------------
  float rotateSpeed = Const::ROTATE_FLAT_DEFAULT_ROTATE_SPEED;  ///< degrees per second
  float rotateDelay = Const::ROTATE_FLAT_DEFAULT_DELAY;         ///< seconds of rest after each half turn
  RotateFlatNeedleType needleType = RotateFlatNeedleType::None;
  ObjectRotateType rotateDirType = ObjectRotateType::Left;
  bool isStartDelay = false;  ///< rest 4 s before the first half turn
  float rotateTimer = 0;      ///< seconds spent in the current turn or rest
  float rotateTime = 0;       ///< seconds of a half turn
  float stepTime = 0;         ///< seconds of the current turn or rest
  engine::Ref<engine::GameObject> rotateTr;
  engine::Ref<engine::GameObject> needleDown;
  engine::Ref<engine::GameObject> needleUp;
  float rotateDir = 1;   ///< +1 Left (counter-clockwise), -1 Right
  float nextValueZ = 0;  ///< degrees at which the current half turn ends
  bool isChangeRotate = false;
  bool isDelayTime = false;
  engine::Vec3 currentRotation;  ///< degrees at which the current half turn began
  engine::RoutineHandle routine;

  /// The z angle of rotateTr, degrees.
  float GetRotateZ() const;

 private:
  /// One frame of turning and resting after the start rest.
  void RotateStep(bool isFirstStep);
  void SetRotateZ(float degrees);
};

}  // namespace game
