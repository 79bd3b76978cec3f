#pragma once
// DungeonWallGate: a gate in a wall that slides open in one of four
// directions and shut again, fully in 1/6 s, when a switch's wired action
// asks (EventGateOpen / EventGateClose). A request against the way it moves
// turns it around from where it stands; a repeated one is ignored. Touching
// the gate kills the hero.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stage/StageObject.h"

namespace engine {
class Collider2D;
struct Collision2D;
class GameObject;
}  // namespace engine

namespace game {

enum class GateMoveType { Up = 0, Down = 1, Left = 2, Right = 3 };

class DungeonWallGate : public StageObject {
 public:
  const char* TypeName() const override { return "DungeonWallGate"; }

  void Awake() override;
  /// Takes the shut place, turns the gate for its direction, sets the open place.
  void Start() override;
  void Remove() override;
  /// Left mirrors directionTr (scale -1, 1, 1); the rest undo it.
  void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  void EventGateOpen();
  void EventGateClose();
  /// Its first step only places the gate; then 6 of openPercent a second
  /// toward the end asked for.
  engine::Routine IGateMoving(bool opening);

  /// A body touches the moving gate (told by its DungeonWallGateCol).
  void Touch(engine::Collider2D& other);

  // ---- fields, in the game's order -----------------------------------------------------
  GateMoveType gateMoveType = GateMoveType::Up;
  engine::Ref<engine::GameObject> directionTr;
  engine::Ref<engine::GameObject> gateTr;
  float gateSize = 3;
  engine::RoutineHandle routine;
  engine::Vec2 targetPoint;
  engine::Vec2 startPoint;
  float openPercent = 0;
  bool isOpenStart = false;
  bool isCloseStart = false;
  bool isDeathObject = true;

 private:
  void Place();
  void PlaySound();
};

/// On the moving gate itself: hands every touch to the gate.
class DungeonWallGateCol : public engine::Component {
 public:
  const char* TypeName() const override { return "DungeonWallGateCol"; }
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionStay2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  engine::Ref<DungeonWallGate> parentScript;
};

}  // namespace game
