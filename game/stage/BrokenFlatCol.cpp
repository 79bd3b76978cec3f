/*
 * Passes the hero's trigger events to the platform while the stage is playing; other colliders are
 * ignored.
 */
#include "game/stage/BrokenFlatCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/stage/BrokenFlat.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/PlatformRide.h"

namespace game {

void BrokenFlatCol::OnTriggerEnter2D(engine::Collider2D& other) {
  BrokenFlat* flat = parentScript.Get();
  if (!flat || !IsStagePlaying() || !CommonPhysics::GetHitPlayer(other)) return;
  // The order matters: with the crack time reached but no crack yet, calling BrokenTimer first
  // would crack the platform and SetHitCount would advance it again in the same entry.
  flat->SetHitCount(other.gameObject().GetComponentInParent<Player>());
  flat->BrokenTimer();
}

void BrokenFlatCol::OnTriggerStay2D(engine::Collider2D& other) {
  BrokenFlat* flat = parentScript.Get();
  if (!flat || !IsStagePlaying() || !CommonPhysics::GetHitPlayer(other)) return;
  flat->BrokenTimer();
}

}  // namespace game
