#pragma once
// ObjectResetArea: a drawn rectangle that sends deadly stage objects back
// (ResetPosition) and kills the player. It answers on entering and on every
// physics step while a body stays inside, so a player standing in it when
// play (re)starts dies at once.
#include "engine/core/Ref.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ObjectResetArea : public StageObject {
 public:
  const char* TypeName() const override { return "ObjectResetArea"; }
  void Awake() override;
  /// The trigger takes the drawn rectangle's size and place.
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override { OnAreaHit(other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { OnAreaHit(other); }

  engine::Ref<engine::BoxCollider2D> col;
  engine::Ref<engine::SpriteRenderer> sr;

 private:
  void OnAreaHit(engine::Collider2D& other);
};

}  // namespace game
