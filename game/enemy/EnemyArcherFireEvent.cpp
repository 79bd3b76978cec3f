/*
 * Turns two animation events into shots: Awake ties the event names to the handlers, and each
 * handler passes the world position of its own point to the enemy.
 */
#include "game/enemy/EnemyArcherFireEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemy/Enemy.h"

namespace game {

void EnemyArcherFireEvent::Awake() {
  if (!parentScript) parentScript = gameObject().GetComponentInParent<Enemy>();
  RegisterEvent("SetFireEvent", [this](const engine::AnimationEventArg&) { SetFireEvent(); });
  RegisterEvent("SetJumpFireEvent", [this](const engine::AnimationEventArg&) { SetJumpFireEvent(); });
}

void EnemyArcherFireEvent::SetFireEvent() {
  Enemy* enemy = parentScript.Get();
  engine::GameObject* point = firePointTr.Get();
  // Without an enemy or a point the event does nothing; the base Enemy::SetFire is empty too.
  if (enemy && point) enemy->SetFire(point->transform().position().xy());
}

void EnemyArcherFireEvent::SetJumpFireEvent() {
  Enemy* enemy = parentScript.Get();
  engine::GameObject* point = jumpFirePointTr.Get();
  if (enemy && point) enemy->SetFireTarget(point->transform().position().xy());
}

}  // namespace game
