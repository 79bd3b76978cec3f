/*
 * Answers yes-or-no questions about what was touched by comparing one object's tag with the shared
 * tag constants. Each question comes in two forms: the trigger form reads the collider's own
 * object, the contact form first resolves the object through OtherObject, and both end in Tagged.
 * Nothing is stored, so the tests can be asked in any order.
 */
#include "game/stage/CommonPhysics.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {

// A null object has no tag and gives false, so the contact tests need no null check of their own.
bool Tagged(const engine::GameObject* go, const char* tag) { return go && go->CompareTag(tag); }

}  // namespace

// The touched collider's own object wins; the contact's gameObject is used only when there is no
// collider, and it may be null.
const engine::GameObject* CommonPhysics::OtherObject(const engine::Collision2D& contact) {
  if (contact.collider) return &contact.collider->gameObject();
  return contact.gameObject;
}

bool CommonPhysics::GetHitPlayer(const engine::Collider2D& other) { return Tagged(&other.gameObject(), TAG_PLAYER); }
bool CommonPhysics::GetHitPlayer(const engine::Collision2D& contact) {
  return Tagged(OtherObject(contact), TAG_PLAYER);
}

bool CommonPhysics::GetHitPlat(const engine::Collider2D& other) {
  return Tagged(&other.gameObject(), TAG_PLAT) || Tagged(&other.gameObject(), TAG_MOVING_PLAT);
}
bool CommonPhysics::GetHitPlat(const engine::Collision2D& contact) {
  const engine::GameObject* go = OtherObject(contact);
  return Tagged(go, TAG_PLAT) || Tagged(go, TAG_MOVING_PLAT);
}

bool CommonPhysics::GetHitDeathObject(const engine::Collider2D& other) {
  return Tagged(&other.gameObject(), TAG_DEATH_OBJECT);
}
bool CommonPhysics::GetHitDeathObject(const engine::Collision2D& contact) {
  return Tagged(OtherObject(contact), TAG_DEATH_OBJECT);
}

bool CommonPhysics::GetHitEnemy(const engine::Collider2D& other) { return Tagged(&other.gameObject(), TAG_ENEMY); }
bool CommonPhysics::GetHitEnemy(const engine::Collision2D& contact) { return Tagged(OtherObject(contact), TAG_ENEMY); }

bool CommonPhysics::GetHitEventObject(const engine::Collider2D& other) {
  return Tagged(&other.gameObject(), TAG_EVENT_OBJECT);
}
bool CommonPhysics::GetHitEventObject(const engine::Collision2D& contact) {
  return Tagged(OtherObject(contact), TAG_EVENT_OBJECT);
}

// Built from the two narrower tests, so a change to either of them also changes what kills the
// player.
bool CommonPhysics::GetPlayerDeath(const engine::Collider2D& other) {
  return GetHitEnemy(other) || GetHitDeathObject(other);
}
bool CommonPhysics::GetPlayerDeath(const engine::Collision2D& contact) {
  return GetHitEnemy(contact) || GetHitDeathObject(contact);
}

}  // namespace game
