/*
 * Ties the hero to a moving platform by making its body a child of the carrier. Touch opens a
 * ride, and Untouch or LetGo closes it; currentCol marks the ride as open and blocks a second one.
 */
#include "game/stage/PlatformRide.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/stage/CommonPhysics.h"

namespace game {

bool IsStagePlaying() {
  GameManager* gm = GameManager::TryInstance();
  return gm && gm->GetCurrentPlayStatusType() == PlayStatusType::Play;
}

// The edges count as inside. For a platform at (10, 5) with zone (2, 0.5) the point needs x in
// 8..12 and y of at least 5.5.
bool PlatformRide::IsOnTopFace(engine::Vec2 platform, engine::Vec2 zone, const engine::Collision2D& contact) {
  if (contact.contactCount() == 0) return false;
  const engine::Vec2 p = contact.GetContact(0).point;
  return p.x >= platform.x - zone.x && p.x <= platform.x + zone.x && p.y >= platform.y + zone.y;
}

void PlatformRide::Touch(engine::Transform& carrier, const engine::Collision2D& contact, const engine::Vec2* zone) {
  if (currentCol || !IsStagePlaying() || !contact.collider || !CommonPhysics::GetHitPlayer(contact)) return;
  if (zone && !IsOnTopFace(carrier.position().xy(), *zone, contact)) return;
  currentCol = contact.collider;
  player = contact.collider->gameObject().GetComponentInParent<Player>();
  engine::Transform* body = contact.transform ? contact.transform : &contact.collider->transform();
  body->SetParent(&carrier, true);
}

// A contact that ends outside Play is ignored and leaves the ride registered; LetGo works in any
// status.
void PlatformRide::Untouch(const engine::Collision2D& contact) {
  if (!IsStagePlaying() || !contact.collider || !CommonPhysics::GetHitPlayer(contact)) return;
  LetGo();
}

void PlatformRide::LetGo() {
  if (Player* p = player.Get()) p->SetDefaultParent();
  player.Reset();
  currentCol.Reset();
}

}  // namespace game
