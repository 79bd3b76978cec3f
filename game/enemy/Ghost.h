#pragma once
// Ghost: a walker that punches with its fists (colliders of its template that
// kill the hero by touch) and that neither the hero's jump attack nor a plain
// arrow can harm; only a burning arrow kills it, and its fists go with it.
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemy/Enemy.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class Ghost : public Enemy {
 public:
  const char* TypeName() const override { return "Ghost"; }
  void Awake() override;
  void Start() override;
  /// The hero's attack and plain arrows pass through it.
  void SetHitEvent() override {}
  /// "TriggerDie", dead, fists off, the common part.
  void SetFireHitEvent() override;
  /// The puff of its death (called by its death animation).
  void SetGhostDeadEffect();

  std::vector<engine::Ref<engine::BoxCollider2D>> hands;
  engine::Ref<engine::ParticleSystem> deadEffect;
};

}  // namespace game
