/*
 * Turns the hero's touch into the end of the attempt while play is running, and gives the owning
 * enemy word of the hit first. The area's own enabled state is the sole record of whether the blow
 * is open.
 */
#include "game/enemy/EnemyNormalAttackCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameManager.h"
#include "game/enemy/Enemy.h"
#include "game/stage/StageTags.h"

namespace game {

void EnemyNormalAttackCol::Awake() {
  if (!parentScript) parentScript = gameObject().GetComponentInParent<Enemy>();
  if (!col) col = gameObject().GetComponent<engine::BoxCollider2D>();
}

void EnemyNormalAttackCol::SetColEnable(bool isEnable) {
  if (auto* c = col.Get()) c->SetEnabled(isEnable);
}

bool EnemyNormalAttackCol::IsColEnabled() const {
  auto* c = col.Get();
  return c && c->enabled();
}

void EnemyNormalAttackCol::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsAnyPlayerCollider(other)) return;
  GameManager& gm = GameManager::Instance();
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  if (Enemy* enemy = parentScript.Get()) enemy->PlayerAttackHit();
  // Runs even when no enemy was found.
  gm.GameOver();
}

}  // namespace game
