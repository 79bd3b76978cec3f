/*
 * Reports a hit on a wall to the player as one wall jump. Enter and stay share SideHitControl,
 * which sets isSideHit so that one contact counts once; leaving the wall during play clears it
 * again.
 */
#include "game/player/PlayerSideCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/stage/CommonPhysics.h"

namespace game {

namespace {

bool IsPlay() { return GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play; }

// Walls are fixed ground: a moving platform bumped from the side is no wall.
bool IsWall(const engine::Collision2D& c) {
  const engine::GameObject* other = CommonPhysics::OtherObject(c);
  return other && other->CompareTag(CommonPhysics::TAG_PLAT);
}

}  // namespace

void PlayerSideCol::Awake() {
  if (!player) player = gameObject().GetComponentInParent<Player>();
  if (!boxCol) boxCol = gameObject().GetComponent<engine::BoxCollider2D>();
}

void PlayerSideCol::SetBoxColEnable(bool isEnable) {
  // Compares first, so asking for the state the box already has does not touch the collider.
  if (boxCol && boxCol->enabled() != isEnable) boxCol->SetEnabled(isEnable);
}

void PlayerSideCol::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsWall(collision) && IsPlay()) SideHitControl(collision, false);
}

void PlayerSideCol::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (IsWall(collision) && IsPlay()) SideHitControl(collision, true);
}

void PlayerSideCol::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (!IsWall(collision) || !IsPlay() || !player) return;
  if (player->GetIsGround() || isSideHit) isSideHit = false;
}

void PlayerSideCol::SideHitControl(const engine::Collision2D& collision, bool isStay) {
  Player* p = player.Get();
  // isSideHit stops the stay calls that follow a reported hit; a hero on the ground gets no wall
  // jump.
  if (!p || isSideHit || p->GetIsGround()) return;
  const float hitX = collision.GetContact(0).point.x;
  if (!p->GetSideHitTrue(hitX, isStay)) return;
  if (p->GetIsFall() || p->GetIsSideWallHit()) return;
  // The flag is set only after the jump is handed over, so a contact turned down above is tried
  // again on the next stay call.
  p->SetPlayerWallJump(p->GetVelocity());
  isSideHit = true;
}

}  // namespace game
