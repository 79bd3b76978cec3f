#pragma once
// MagicStone: one of a stage's stones. Touched by the player during play it
// counts once: the game manager adds it, it sounds, vibrates, hides its
// visible part and shuts its trigger; it stays in the map until the attempt
// ends, and the next attempt builds it anew.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MagicStoneType.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class MagicStone : public StageObject {
 public:
  const char* TypeName() const override { return "MagicStone"; }
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  MagicStoneType myType = MagicStoneType::Normal;
  engine::Ref<engine::Transform> directionTr;  ///< the visible part (a child)
  engine::Ref<engine::ParticleSystem> hitEffect;
  engine::Ref<engine::BoxCollider2D> myCol;
  bool isHit = false;
};

}  // namespace game
