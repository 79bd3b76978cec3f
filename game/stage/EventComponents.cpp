/*
 * Tells the component registry how to build the event objects of a stage from data: the names of
 * enum values, the component types, and which member each named field fills. Most fields bind
 * straight to a member. The switch's operation lists go through ReadOps instead, because they
 * accept either a single string or an array and also record the file they came from.
 */
#include "game/stage/EventComponents.h"

#include "engine/anim/Animator.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/DungeonEventSwitch.h"
#include "game/stage/DungeonGroundTrap.h"
#include "game/stage/DungeonWallGate.h"
#include "game/stage/MovingGuide.h"
#include "game/stage/StageFireObject.h"

namespace game {

namespace {

// A list of operation names (one name alone is a list of one); the file is
// kept for the wiring's log lines.
bool ReadOps(DungeonEventSwitch& s, std::vector<std::string>& out, const engine::Json& v, engine::FieldContext& ctx) {
  // Both lists of a switch write this same member, so it holds the file of whichever was read
  // last.
  s.wiringFile = ctx.file;
  // Cleared before the type is checked: a value of the wrong kind leaves an empty list, not the
  // previous one.
  out.clear();
  if (v.is_string()) {
    // An empty string means no operations and still counts as a valid value.
    if (!v.get<std::string>().empty()) out.push_back(v.get<std::string>());
    return true;
  }
  if (!v.is_array()) {
    // The message goes out through the context, and false marks the field as failed.
    ctx.error = "must be a list of operation names";
    return false;
  }
  // An entry that is not a string becomes an empty name instead of being skipped, so the names
  // after it keep their index: ["A", 5, "B"] gives "A", "", "B".
  for (const auto& e : v) out.push_back(e.is_string() ? e.get<std::string>() : "");
  return true;
}

}  // namespace

// Each name here is a key that data refers to, so renaming one breaks the data that uses it, even
// when the C++ member keeps its name.
void RegisterEventComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::RegisterEnum<DungeonSwitchType>(
      {{"Enter", DungeonSwitchType::Enter}, {"Stay", DungeonSwitchType::Stay}});
  // These names match the ones DungeonWallGate::DumpFields writes; a new direction has to be added
  // in both places.
  ComponentRegistry::RegisterEnum<GateMoveType>({{"Up", GateMoveType::Up},
                                                 {"Down", GateMoveType::Down},
                                                 {"Left", GateMoveType::Left},
                                                 {"Right", GateMoveType::Right}});
  ComponentRegistry::Register<DungeonEventSwitch>("DungeonEventSwitch")
      .Inherit<StageObject>()
      .Field("switchType", &DungeonEventSwitch::switchType)
      .Field("enterEvents", &DungeonEventSwitch::enterEvents)
      .Field("exitEvents", &DungeonEventSwitch::exitEvents)
      .Custom("enterEventOps", [](DungeonEventSwitch& s, const engine::Json& v,
                                  engine::FieldContext& ctx) { return ReadOps(s, s.enterEventOps, v, ctx); })
      .Custom("exitEventOps", [](DungeonEventSwitch& s, const engine::Json& v,
                                 engine::FieldContext& ctx) { return ReadOps(s, s.exitEventOps, v, ctx); })
      .Field("col", &DungeonEventSwitch::col)
      .Field("switchTr", &DungeonEventSwitch::switchTr)
      .Field("minimap", &DungeonEventSwitch::minimap)
      .Field("minimapSps", &DungeonEventSwitch::minimapSps)
      .Field("buttonOffsetY", &DungeonEventSwitch::buttonOffsetY);
  // Only the set-up values are fields. startPoint, targetPoint and openPercent are left out
  // because Start computes them from the gate's placed position.
  ComponentRegistry::Register<DungeonWallGate>("DungeonWallGate")
      .Inherit<StageObject>()
      .Field("gateMoveType", &DungeonWallGate::gateMoveType)
      .Field("directionTr", &DungeonWallGate::directionTr)
      .Field("gateTr", &DungeonWallGate::gateTr)
      .Field("gateSize", &DungeonWallGate::gateSize)
      .Field("isDeathObject", &DungeonWallGate::isDeathObject);
  ComponentRegistry::RegisterEnum<DungeonTrapPositionType>(
      {{"Point", DungeonTrapPositionType::Point}, {"Range", DungeonTrapPositionType::Range}});
  ComponentRegistry::Register<DungeonGroundTrap>("DungeonGroundTrap")
      .Inherit<StageObject>()
      .Field("positionType", &DungeonGroundTrap::positionType)
      .Field("positionGuide", &DungeonGroundTrap::positionGuide)
      .Field("innerOffsetX", &DungeonGroundTrap::innerOffsetX)
      .Field("delayTime", &DungeonGroundTrap::delayTime)
      .Field("anim", &DungeonGroundTrap::anim)
      .Field("directionTr", &DungeonGroundTrap::directionTr)
      .Field("col", &DungeonGroundTrap::col)
      .Field("frontImgs", &DungeonGroundTrap::frontImgs)
      .Field("deathPart", &DungeonGroundTrap::deathPart);
  ComponentRegistry::Register<StageFireObject>("StageFireObject");
  ComponentRegistry::Register<DeathParticleSystem>("DeathParticleSystem");
  // Derives from engine::Component directly, so there is no StageObject part to inherit.
  // parentScript links the moving body to its gate; while it is null, touches are ignored.
  ComponentRegistry::Register<DungeonWallGateCol>("DungeonWallGateCol")
      .Field("parentScript", &DungeonWallGateCol::parentScript);
}

}  // namespace game
