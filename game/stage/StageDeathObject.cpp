/*
 * Ends the game when either of the player's colliders enters the area, and ignores entries while
 * the play status is anything but Play.
 */
#include "game/stage/StageDeathObject.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/stage/StageTags.h"

namespace game {

void StageDeathObject::Awake() {
  objType = ObjectType::DeathObject;
  StageObject::Awake();
}

void StageDeathObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsAnyPlayerCollider(other)) return;
  GameManager& gm = GameManager::Instance();
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  gm.GameOver();
}

}  // namespace game
