#pragma once
// DungeonGroundTrap: a trap in the ground that takes a random place along
// its guide at the start of an attempt, fires once when the hero steps on it
// and springs delayTime seconds later, bringing out its deadly part.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Const.h"
#include "game/stage/StageObject.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class MovingGuide;

enum class DungeonTrapPositionType { Point = 0, Range = 1 };

class DungeonGroundTrap : public StageObject {
 public:
  const char* TypeName() const override { return "DungeonGroundTrap"; }

  /// The decoration, then the place along the guide.
  void Awake() override;
  void Remove() override;
  void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) override;
  void DumpFields(nlohmann::ordered_json& j) const override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }

  /// Waits delayTime, then springs.
  engine::Routine ITrapDelay();

  /// A Range trap's x between the points' least and greatest x less the
  /// margins, at the k-th (0..4) of five even places; false when the
  /// margins leave no room.
  static bool RangeX(const std::vector<engine::Vec3>& points, float innerOffsetX, int k, float& x);

  // ---- fields, in the game's order -----------------------------------------------------
  DungeonTrapPositionType positionType = DungeonTrapPositionType::Point;
  engine::Ref<MovingGuide> positionGuide;
  float innerOffsetX = 0;
  float delayTime = Const::DUNGEON_TRAP_DEFAULT_ON_DELAY;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> directionTr;
  engine::RoutineHandle routine;
  engine::Ref<engine::BoxCollider2D> col;
  std::vector<engine::Ref<engine::GameObject>> frontImgs;
  bool isPush = false;
  std::vector<engine::Vec3> points;
  engine::Ref<engine::GameObject> deathPart;  ///< shown when the trap springs
  bool isSpring = false;

  /// Each decoration hides by an even chance; if that hid them all, one
  /// shows again.
  void Decorate();
  /// Takes the trap's place along positionGuide for this attempt.
  void Place();
};

}  // namespace game
