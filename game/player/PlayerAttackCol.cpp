/*
 * Turns a trigger contact during play into a strike: the enemy's collider gives the point, the
 * player is told first, and then the enemy's stage object gets its event.
 */
#include "game/player/PlayerAttackCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/StageObject.h"

namespace game {

void PlayerAttackCol::Awake() {
  if (!player) player = gameObject().GetComponentInParent<Player>();
}

void PlayerAttackCol::OnTriggerEnter2D(engine::Collider2D& other) {
  if (GameManager::Instance().GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  if (!CommonPhysics::GetHitEnemy(other)) return;
  const engine::Vec2 enemyPos = other.transform().position().xy() + other.offset;
  if (player) player->PlayerJumpAttackPlay(enemyPos);
  // Looked up on the collider's own object; without a StageObject there, the hero still attacks.
  if (auto* enemy = other.gameObject().GetComponent<StageObject>())
    enemy->TriggerEvent(TriggerEventType::EnemyPlayerAttack);
}

}  // namespace game
