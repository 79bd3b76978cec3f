#pragma once
// DungeonEventSwitch: a floor switch. The hero, an enemy (alive or fallen)
// or an arrow pressing it runs its enter actions; an Enter switch then stays
// down for the attempt, a Stay switch comes up again when nothing weighs on
// it any more (a box cast watched every frame) and runs its exit actions.
// The actions are wired in the map: `enterEvents[N]` names a target object
// and `enterEventOps[N]` the operation to call on it (likewise exit...).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

enum class DungeonSwitchType { Enter = 0, Stay = 1 };

/// What a wired action calls on its target.
enum class EventOperation { EventGateOpen, EventGateClose, SetEvent };

/// One checked action of a switch's list.
struct EventAction {
  engine::Ref<engine::GameObject> target;
  EventOperation op = EventOperation::SetEvent;
};

class DungeonEventSwitch : public StageObject {
 public:
  const char* TypeName() const override { return "DungeonEventSwitch"; }

  /// Checks the wiring (a broken action gets one log line and is dropped);
  /// finds col and the button, raises the button, shows the up sprite.
  void Awake() override;
  void Remove() override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  /// Presses the switch from outside, whatever its state.
  void SetEvent() override;
  void SetPush();
  void SetPull();
  /// A Stay switch's watch: from the next frame, every frame, releases the
  /// switch once the box cast over it meets no weight.
  engine::Routine IStayEventUpdate();

  /// The five tags that weigh on a switch.
  static bool IsWeight(const engine::Collider2D& c);
  /// The operation of that name, false for an unknown one.
  static bool ParseOperation(const std::string& name, EventOperation& out);

  // ---- fields, in the game's order -----------------------------------------------------
  DungeonSwitchType switchType = DungeonSwitchType::Enter;
  std::vector<engine::Ref<engine::GameObject>> enterEvents;  ///< targets, as wired in the map
  std::vector<engine::Ref<engine::GameObject>> exitEvents;
  std::vector<std::string> enterEventOps;  ///< the operation for each target
  std::vector<std::string> exitEventOps;
  bool isPush = false;
  engine::Ref<engine::BoxCollider2D> col;
  engine::RoutineHandle routine;
  engine::Ref<engine::GameObject> switchTr;  ///< the child "dir/button"
  engine::Ref<engine::SpriteRenderer> minimap;
  std::vector<std::string> minimapSps;  ///< sprite paths: [0] up, [1] down
  float buttonOffsetY = 0.05f;

  std::string wiringFile;                              ///< the map the wiring came from, for log lines
  std::vector<EventAction> enterActions, exitActions;  ///< the wiring once checked

 private:
  void Run(const std::vector<EventAction>& actions);
  bool IsStaying() const;
  void ShowMinimap(size_t index);
  bool watching_ = false;
};

}  // namespace game
