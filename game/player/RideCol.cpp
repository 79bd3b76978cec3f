#include "game/player/RideCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/stage/CommonPhysics.h"

namespace game {

namespace {

bool IsPlay() { return GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play; }

}  // namespace

void RideCol::OnTriggerEnter2D(engine::Collider2D& other) { Ride(other); }
void RideCol::OnTriggerStay2D(engine::Collider2D& other) { Ride(other); }

void RideCol::Ride(engine::Collider2D& other) {
  if (!IsPlay() || !CommonPhysics::GetHitPlayer(other) || currentCol) return;
  currentCol = &other;
  // The body is the player object; the collider may sit on a child of it.
  engine::Rigidbody2D* body = other.attachedRigidbody();
  engine::GameObject& rider = body ? body->gameObject() : other.gameObject();
  rider.transform().SetParent(&transform(), true);
}

void RideCol::OnTriggerExit2D(engine::Collider2D& other) {
  // The rider stays attached until something lets it go.
  if (IsPlay() && CommonPhysics::GetHitPlayer(other)) currentCol.Reset();
}

}  // namespace game
