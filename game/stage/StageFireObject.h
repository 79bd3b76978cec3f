#pragma once
// StageFireObject: a fire whose trigger area sets every arrow flying
// through it burning (an arrow already burning keeps burning).
// DeathParticleSystem: an emitter whose particles kill the hero they hit.
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class StageFireObject : public engine::Component {
 public:
  const char* TypeName() const override { return "StageFireObject"; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class DeathParticleSystem : public engine::Component {
 public:
  const char* TypeName() const override { return "DeathParticleSystem"; }
  /// Turns on the particles' collisions on the object's emitter.
  void Awake() override;
  /// A particle met `other`: a hero's collider dies, while in Play.
  void OnParticleHit(engine::GameObject& other);
};

}  // namespace game
