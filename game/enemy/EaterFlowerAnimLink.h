#pragma once
// EaterFlowerAnimLink: on the flower's animated part; its pollen clip lets
// the pollen go.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EaterFlowerAnimLink : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "EaterFlowerAnimLink"; }
  /// The pollen is still when the flower is made.
  void Awake() override;
  void PollenParticleFire();

  engine::Ref<engine::ParticleSystem> pollenParticle;
};

}  // namespace game
