#pragma once
// KillerBeeAnimLink: on the bee's animated part; its shooting clip lets the
// burst go, aimed down and ahead of the way the bee faces.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class KillerBeeAnimLink : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "KillerBeeAnimLink"; }
  void Awake() override;
  /// The burst: its emitter turned down and ahead of the bee's facing (40 degrees below
  /// the ground line on either side), then played.
  void FireOn();

  engine::Ref<engine::GameObject> directionTr;
  engine::Ref<engine::ParticleSystem> particle;
};

}  // namespace game
