/*
 * Shared behaviour of the stage objects: layer choice in Awake, mirroring, removal, the reaction
 * to outside events and the state dump. Kinds override the virtual parts, while DumpState stays
 * fixed and calls DumpFields for what differs. The ToString overloads give the enumerators their
 * text names.
 */
#include "game/stage/StageObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"
#include "game/core/Const.h"

namespace game {

const char* ToString(ObjectType t) {
  switch (t) {
    case ObjectType::Default:
      return "Default";
    case ObjectType::Guide:
      return "Guide";
    case ObjectType::ClearGate:
      return "ClearGate";
    case ObjectType::DeathObject:
      return "DeathObject";
    case ObjectType::MagicStone:
      return "MagicStone";
    case ObjectType::Enemy:
      return "Enemy";
    case ObjectType::MovingFlat:
      return "MovingFlat";
    case ObjectType::RotateAxe:
      return "RotateAxe";
    case ObjectType::RotateFlat:
      return "RotateFlat";
    case ObjectType::BrokenFlat:
      return "BrokenFlat";
    case ObjectType::EventObject:
      return "EventObject";
    case ObjectType::FlowPlat:
      return "FlowPlat";
  }
  // Reached only by a number with no enumerator, such as 12. With no default label in the switch,
  // compilers can warn when a new enumerator is left out.
  return "Default";
}

const char* ToString(ObjectDirectionType t) {
  switch (t) {
    case ObjectDirectionType::None:
      return "None";
    case ObjectDirectionType::Left:
      return "Left";
    case ObjectDirectionType::Right:
      return "Right";
  }
  return "None";
}

const char* ToString(TriggerEventType t) {
  switch (t) {
    case TriggerEventType::EnemyPlayerAttack:
      return "EnemyPlayerAttack";
    case TriggerEventType::ArrowAttack:
      return "ArrowAttack";
    case TriggerEventType::FireArrowAttack:
      return "FireArrowAttack";
    case TriggerEventType::ResetPosition:
      return "ResetPosition";
  }
  return "EnemyPlayerAttack";
}

// Reads objType, so a derived kind must assign its own before calling this; a marker still at
// Default would stay off the guide layer.
void StageObject::Awake() {
  if (objType == ObjectType::Guide) {
    int layer = engine::Layers::NameToLayer(Const::LAYER_GUIDE_KEY);
    // A negative number means there is no such layer, and the object then keeps the one it has.
    if (layer >= 0) gameObject().SetLayer(layer);
  }
}

void StageObject::ChangeObjectDirectionType(ObjectDirectionType dirType, bool /*isEyesight*/) {
  float sx = dirType == ObjectDirectionType::Left ? -1.f : 1.f;
  // Replaces the whole local scale instead of flipping its sign: an object scaled (2, 2, 1)
  // becomes (-1, 1, 1) when turned Left. objDirType is not updated.
  transform().SetLocalScale({sx, 1, 1});
}

void StageObject::Remove() { engine::Destroy(gameObject()); }

void StageObject::TriggerEvent(TriggerEventType /*type*/) { gameObject().SetActive(false); }

namespace {

// A particle system with nothing alive draws nothing.
bool IsIdleEffect(engine::Renderer2D& r) {
  auto* fx = dynamic_cast<engine::ParticleSystem*>(&r);
  return fx && fx->particleCount() == 0;
}

}  // namespace

nlohmann::ordered_json StageObject::DumpState() const {
  const engine::GameObject& go = gameObject();
  const engine::Vec3 p = transform().position();
  const int minimap = engine::Layers::NameToLayer("MiniMap");
  bool visible = false;
  if (go.activeInHierarchy())
    for (engine::Renderer2D* r : go.GetComponentsInChildren<engine::Renderer2D>(false))
      if (r->enabled() && r->gameObject().layer() != minimap && !IsIdleEffect(*r)) {
        visible = true;
        break;
      }
  nlohmann::ordered_json j;
  j["class"] = TypeName();
  j["name"] = go.name();
  j["x"] = p.x;
  j["y"] = p.y;
  j["angle"] = transform().rotation();
  j["active"] = go.activeInHierarchy();
  j["visible"] = visible;
  // Comes last so that the kind's fields follow the common ones, as ordered_json keeps insertion
  // order. A kind that writes a common key such as "x" replaces its value.
  DumpFields(j);
  return j;
}

}  // namespace game
