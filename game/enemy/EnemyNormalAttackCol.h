#pragma once
// EnemyNormalAttackCol: a melee enemy's blow, a trigger area in front of it
// that its kind opens for a moment after an attack. The hero's body entering
// it during play ends the attempt.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class Enemy;

class EnemyNormalAttackCol : public engine::Component {
 public:
  const char* TypeName() const override { return "EnemyNormalAttackCol"; }
  /// Finds the enemy on the nearest parent and the area on its own object when not set.
  void Awake() override;
  /// Opens (true) or closes (false) the area.
  void SetColEnable(bool isEnable);
  bool IsColEnabled() const;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Ref<Enemy> parentScript;
  engine::Ref<engine::BoxCollider2D> col;
};

}  // namespace game
