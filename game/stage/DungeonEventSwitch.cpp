/*
 * Turns a weight on a floor button, or a call from another object, into a list of actions on gates
 * and stage objects. Awake first reduces the wired names and targets to checked action lists, and
 * Run later works from those lists alone. The trigger callbacks lead to SetPush, which runs the
 * enter list; for a Stay switch they also start a per-frame watch that ends in SetPull and the
 * exit list. isPush blocks repeated presses by contact, while watching_ and routine belong to the
 * watch.
 */
#include "game/stage/DungeonEventSwitch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/Arrow.h"
#include "game/services/SoundManager.h"
#include "game/stage/DungeonWallGate.h"

namespace game {

namespace {

bool InPlay() { return GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play; }

// An arrow that presses the switch stops on it without a sound.
void StopArrow(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Arrow")) return;
  if (Arrow* arrow = other.gameObject().GetComponentInParent<Arrow>()) arrow->SetHitEvent(-1);
}

}  // namespace

// Names must match exactly, case included. On false, `out` keeps its old value, so use it only
// after a true result.
bool DungeonEventSwitch::ParseOperation(const std::string& name, EventOperation& out) {
  if (name == "EventGateOpen")
    out = EventOperation::EventGateOpen;
  else if (name == "EventGateClose")
    out = EventOperation::EventGateClose;
  else if (name == "SetEvent")
    out = EventOperation::SetEvent;
  else
    return false;
  return true;
}

// The triggers and the box cast share this test, so whatever can press a switch can also hold it
// down. Both enemy tags are listed, so an enemy whose tag turns from "Enemy" to "EnemyDie" on a
// Stay switch does not release it.
bool DungeonEventSwitch::IsWeight(const engine::Collider2D& c) {
  const engine::GameObject& go = c.gameObject();
  for (const char* tag : {"Player", "PlayerBody", "Enemy", "EnemyDie", "Arrow"})
    if (go.CompareTag(tag)) return true;
  return false;
}

void DungeonEventSwitch::Awake() {
  objType = ObjectType::EventObject;
  StageObject::Awake();
  // Every wired action is checked once, now that the whole map exists; a
  // broken one is told in one line and left out, the rest of the stage plays.
  auto check = [this](const char* list, const std::vector<engine::Ref<engine::GameObject>>& targets,
                      const std::vector<std::string>& ops, std::vector<EventAction>& out) {
    out.clear();
    // The longer list sets the count, so an entry without a partner on either side is still looked
    // at. With two targets and three operations, i = 2 finds no target and is refused under
    // "enterEventOps[2]".
    const size_t n = std::max(targets.size(), ops.size());
    for (size_t i = 0; i < n; ++i) {
      const std::string prop = std::string(list) + "s[" + std::to_string(i) + "]";
      const std::string opProp = std::string(list) + "Ops[" + std::to_string(i) + "]";
      const std::string op = i < ops.size() ? ops[i] : "";
      engine::GameObject* target = i < targets.size() ? targets[i].Get() : nullptr;
      auto refuse = [&](const std::string& at, const std::string& why) {
        LOG_ERROR("map '%s': object '%s' property '%s': %s; this action is left out", wiringFile.c_str(),
                  gameObject().Path().c_str(), at.c_str(), why.c_str());
      };
      if (!target) {
        // A reference to a missing object was already refused when the map was read.
        if (i >= targets.size() && !op.empty()) refuse(opProp, "operation '" + op + "' has no target '" + prop + "'");
        // Past this point the target exists, so the messages below can use its name.
        continue;
      }
      EventAction action;
      if (op.empty()) {
        refuse(opProp, "no operation for the target '" + target->name() + "'");
        continue;
      }
      if (!ParseOperation(op, action.op)) {
        refuse(opProp, "unknown operation '" + op + "' (EventGateOpen, EventGateClose or SetEvent)");
        continue;
      }
      // Looks for the same component that Run will call: any StageObject can take SetEvent, but
      // the two gate operations need a DungeonWallGate.
      const bool fits = action.op == EventOperation::SetEvent ? target->GetComponent<StageObject>() != nullptr
                                                              : target->GetComponent<DungeonWallGate>() != nullptr;
      if (!fits) {
        refuse(prop, "target '" + target->name() + "' has no operation '" + op + "'");
        continue;
      }
      action.target = engine::Ref<engine::GameObject>(target);
      // Only complete actions get here, so positions in `out` can differ from those in the map's
      // lists. If entry 0 is refused, wired entry 1 becomes action 0.
      out.push_back(action);
    }
  };
  check("enterEvent", enterEvents, enterEventOps, enterActions);
  check("exitEvent", exitEvents, exitEventOps, exitActions);
  // Set up here rather than at the first frame, so a weight already lying on
  // the switch when the stage appears presses it.
  if (!col) col = engine::Ref<engine::BoxCollider2D>(gameObject().GetComponent<engine::BoxCollider2D>());
  // A button already assigned is kept; the search by path is only the fallback. With neither, the
  // switch still works but shows no movement.
  if (!switchTr)
    if (engine::Transform* t = transform().Find("dir/button"))
      switchTr = engine::Ref<engine::GameObject>(&t->gameObject());
  // The raised state is set by hand rather than through SetPull, which would also run the exit
  // actions and, on a Stay switch, play the release sound.
  if (switchTr) switchTr->transform().SetLocalPosition({0, buttonOffsetY, 0});
  isPush = false;
  ShowMinimap(0);
}

// The watch is stopped before the base class removes the object, and watching_ is cleared with it
// so that the flag never outlives the routine.
void DungeonEventSwitch::Remove() {
  StopRoutine(routine);
  watching_ = false;
  StageObject::Remove();
}

void DungeonEventSwitch::OnTriggerEnter2D(engine::Collider2D& other) {
  // Stay switches are left to OnTriggerStay2D. If this callback pressed one, isPush would already
  // be true there, and the handler would return before starting the watch that releases the
  // switch.
  if (switchType != DungeonSwitchType::Enter || isPush || !IsWeight(other) || !InPlay()) return;
  StopArrow(other);
  SetPush();
}

void DungeonEventSwitch::OnTriggerStay2D(engine::Collider2D& other) {
  // Enter switches are served here too: a weight that arrived while the game was not in play
  // presses the switch on the first stay contact once play is on.
  if (isPush || !IsWeight(other) || !InPlay()) return;
  StopArrow(other);
  SetPush();
  // At most one watch runs at a time; a second one would call SetPull, and so the exit actions,
  // twice.
  if (switchType == DungeonSwitchType::Stay && !watching_) {
    watching_ = true;
    routine = StartRoutine(IStayEventUpdate());
  }
}

void DungeonEventSwitch::SetEvent() { SetPush(); }

// There is no isPush test here. The trigger callbacks make it before calling, but SetEvent does
// not, so each outside call plays the sound and runs the enter actions again, even on a switch
// that is already down.
void DungeonEventSwitch::SetPush() {
  isPush = true;
  ShowMinimap(1);
  if (switchTr) switchTr->transform().SetLocalPosition({0, 0, 0});
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(switchType == DungeonSwitchType::Stay
                                            ? Const::SOUND_CLIP_COMMON_STAY_SWITCH_PUSH
                                            : Const::SOUND_CLIP_COMMON_ENTER_SWITCH_PUSH,
                                        p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
  // The actions come last, so anything they reach already finds the switch marked and drawn as
  // pressed.
  Run(enterActions);
}

// Only a Stay switch has a release sound, but the exit actions run for either type.
void DungeonEventSwitch::SetPull() {
  isPush = false;
  ShowMinimap(0);
  if (switchTr) switchTr->transform().SetLocalPosition({0, buttonOffsetY, 0});
  if (switchType == DungeonSwitchType::Stay) {
    const engine::Vec3 p = transform().position();
    SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_COMMON_STAY_SWITCH_PULL, p.x, p.y,
                                          Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
  }
  Run(exitActions);
}

// An index beyond the list, or a sprite that fails to load, leaves the present minimap picture in
// place.
void DungeonEventSwitch::ShowMinimap(size_t index) {
  if (engine::SpriteRenderer* r = minimap.Get())
    if (index < minimapSps.size())
      if (auto sprite = engine::Resources::Load<engine::Sprite>(minimapSps[index])) r->sprite = sprite;
}

bool DungeonEventSwitch::IsStaying() const {
  const engine::BoxCollider2D* box = col.Get();
  // Without a box there is nothing to cast, which counts as no weight, so the watch releases the
  // switch at its first check.
  if (!box) return false;
  // The cast starts at the area itself (its offset included) and goes the
  // way the button faces, so a switch laid off its origin, or turned over
  // under a block or onto a wall, watches where it is drawn.
  const engine::Vec3 p = transform().position();
  const float degrees = transform().rotation();
  const float rad = degrees * 3.14159265f / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  // The offset is turned with the switch. At 90 degrees c is 0 and s is 1, so an offset of (0,
  // 0.5) becomes (-0.5, 0), and `up` becomes (-1, 0).
  const engine::Vec2 centre{p.x + c * box->offset.x - s * box->offset.y, p.y + s * box->offset.x + c * box->offset.y};
  const engine::Vec2 up{-s, c};
  // The box is swept half its own height along `up`: a box 0.2 high travels 0.1. All hits are
  // examined, because the nearest one may be something that is no weight.
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::BoxCastAll(centre, box->size, degrees, up, box->size.y * 0.5f))
    if (hit.collider && IsWeight(*hit.collider)) return true;
  return false;
}

engine::Routine DungeonEventSwitch::IStayEventUpdate() {
  for (;;) {
    // Waiting comes first, so the press is never tested in the same step that made it.
    co_await engine::NextFrame();
    if (!IsStaying()) break;
  }
  // The watch is closed before SetPull, because exit actions can reach other objects and lead back
  // here. With the handle emptied, a Remove during those actions does not try to stop the routine
  // that is still running them.
  watching_ = false;
  routine = {};
  SetPull();
}

// Actions run in list order. Targets were checked in Awake but may have gone since, so each is
// looked up again and skipped if it is missing or destroyed.
void DungeonEventSwitch::Run(const std::vector<EventAction>& actions) {
  for (const EventAction& a : actions) {
    engine::GameObject* target = a.target.Get();
    if (!target || target->IsDestroyed()) continue;
    switch (a.op) {
      case EventOperation::EventGateOpen:
        if (auto* gate = target->GetComponent<DungeonWallGate>()) gate->EventGateOpen();
        break;
      case EventOperation::EventGateClose:
        if (auto* gate = target->GetComponent<DungeonWallGate>()) gate->EventGateClose();
        break;
      case EventOperation::SetEvent:
        if (auto* so = target->GetComponent<StageObject>()) so->SetEvent();
        break;
    }
  }
}

void DungeonEventSwitch::DumpFields(nlohmann::ordered_json& j) const {
  j["switchType"] = switchType == DungeonSwitchType::Stay ? "Stay" : "Enter";
  j["isPush"] = isPush;
}

}  // namespace game
