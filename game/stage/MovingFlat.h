#pragma once
// MovingFlat: a platform that shuttles along its path guide, to the last
// point and back without end, resting 1 s at every point it reaches. It
// carries the hero who lands on its top face (PlatformRide).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Const.h"
#include "game/stage/PlatformRide.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

namespace game {

class MovingGuide;
class Player;

class MovingFlat : public StageObject {
 public:
  const char* TypeName() const override { return "MovingFlat"; }

  /// Finds its box collider.
  void Awake() override;
  /// Takes the guide's points, stands at point 0 and starts IMovingUpdate.
  void Start() override;
  /// Stops the movement, then removes the platform.
  void Remove() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// One step a frame: legs at moveSpeed, a rest of 1 s at every point.
  engine::Routine IMovingUpdate();

  // ---- fields, in the game's order -----------------------------------------------------
  engine::Ref<MovingGuide> movingGuide;
  float moveSpeed = Const::MOVING_FLAT_DEFAULT_MOVE_SPEED;  ///< units per second
  float stepMoveTime = 0;                                   ///< seconds of the current leg or rest
  float moveTimer = 0;                                      ///< seconds spent in it
  int startMoveStep = 1;                                    ///< the point the first leg heads for
  int previousMoveStep = 0;
  int currentMoveStep = 0;
  std::vector<engine::Vec3> movePoints;  ///< world units
  bool isChangeDir = false;              ///< a leg is under way
  engine::RoutineHandle routine;
  bool isReverse = false;
  bool isDelayTime = false;  ///< resting at a point
  engine::Ref<engine::BoxCollider2D> boxCol;
  engine::Vec2 boxColOffset;  ///< half-extent of the landing zone on the top face
  PlatformRide ride;          ///< currentCol and player of the carrying rule

 private:
  /// One step of the movement (the routine's body, once a frame).
  void MoveStep(bool isFirstStep);
};

}  // namespace game
