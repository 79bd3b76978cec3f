/*
 * Passes the contacts of a column's top to PlatformRide, which holds the riding state. Enter and
 * stay take the same path, so a ride can also begin during a contact that already exists.
 */
#include "game/stage/GrowFlatCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

void GrowFlatCol::Awake() {
  objType = ObjectType::MovingFlat;
  StageObject::Awake();
  // A collider that was assigned beforehand is kept.
  if (!boxCol) boxCol = gameObject().GetComponent<engine::BoxCollider2D>();
}

void GrowFlatCol::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ride.Touch(transform(), collision, nullptr);
}
void GrowFlatCol::OnCollisionStay2D(const engine::Collision2D& collision) {
  ride.Touch(transform(), collision, nullptr);
}
void GrowFlatCol::OnCollisionExit2D(const engine::Collision2D& collision) { ride.Untouch(collision); }

void GrowFlatCol::DumpFields(nlohmann::ordered_json& j) const { j["isRiding"] = ride.IsRiding(); }

}  // namespace game
