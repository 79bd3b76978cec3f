#pragma once
// FlowPlat: a platform that shows up after its delay and flows along its
// path guide from the first point to the last without resting, then starts
// over at the first point, without end. It carries the hero who lands on its
// top face, and lets the hero go when it starts over.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Const.h"
#include "game/stage/PlatformRide.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace game {

class MovingGuide;

class FlowPlat : public StageObject {
 public:
  const char* TypeName() const override { return "FlowPlat"; }

  /// Hidden and intangible until its delay has passed.
  void Awake() override;
  /// Takes the guide's points, faces the first leg, stands at point 0 and starts IFlowUpdate.
  void Start() override;
  /// Stops the flow, then removes the platform.
  void Remove() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// Waits startDealy seconds, shows up, then flows leg after leg.
  engine::Routine IFlowUpdate();

  // ---- fields, in the game's order -----------------------------------------------------
  engine::Ref<MovingGuide> movingGuide;
  float moveSpeed = Const::MOVING_FLAT_DEFAULT_MOVE_SPEED;  ///< units per second
  float startDealy = 0;                                     ///< seconds before the platform first shows up
  int startMoveStep = 1;  ///< the point the current leg heads for (and the leg counter)
  int previousMoveStep = 0;
  int currentMoveStep = 0;
  std::vector<engine::Vec3> movePoints;  ///< world units
  engine::RoutineHandle routine;
  engine::Ref<engine::BoxCollider2D> boxCol;
  engine::Vec2 boxColOffset;               ///< half-extent of the landing zone on the top face
  engine::Ref<engine::GameObject> baseGo;  ///< the visible body
  engine::Ref<engine::GameObject> dirTr;   ///< mirrored to face the first leg
  float stepMoveTime = 0;                  ///< seconds of the current leg
  PlatformRide ride;                       ///< currentCol and player of the carrying rule

  float moveTimer = 0;   ///< seconds spent in the current leg
  bool isShown = false;  ///< the delay has passed

 private:
  void Show(bool on);
};

}  // namespace game
