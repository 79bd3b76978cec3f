#pragma once
// PlayerAttackEffect: the hit effect shown on a struck enemy. Its animator's
// "On" clip calls SetNormalAttackEffectPlay (particles and the flash at the
// enemy) and, at its end, SetNormalAttackEffectEnd (the flash is hidden).
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerAttackEffect : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "PlayerAttackEffect"; }

  /// Registers the animation events of the effect's clip.
  void Awake() override;
  /// Keeps the flash on the struck enemy while the hero flies on.
  void LateUpdate() override;

  /// Where the next hit effect is shown (world units, the struck enemy's point).
  void SetEffectPos(engine::Vec2 pos) { currentEffectPos = pos; }
  /// Moves the particles to the effect point and plays them.
  void SetNormalAttackEffectPlay();
  /// Hides the flash at the end of the effect's clip.
  void SetNormalAttackEffectEnd();

  engine::Ref<engine::ParticleSystem> effect;
  engine::Vec2 currentEffectPos{};

 private:
  bool isShown_ = false;
};

}  // namespace game
