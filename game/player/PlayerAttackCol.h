#pragma once
// PlayerAttackCol: the trigger box in front of the flying hero. A living enemy
// entering it is struck: the hero plays an attack pose and the enemy dies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Player;

class PlayerAttackCol : public engine::Component {
 public:
  const char* TypeName() const override { return "PlayerAttackCol"; }

  /// Finds the owning player on the nearest parent.
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Ref<Player> player;
};

}  // namespace game
