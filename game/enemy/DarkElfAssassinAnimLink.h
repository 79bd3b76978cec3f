#pragma once
// DarkElfAssassinAnimLink: on the assassin's animated part; its throw clip
// lets the first and then the second knife go.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"

namespace game {

class DarkElfAssassin;

class DarkElfAssassinAnimLink : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "DarkElfAssassinAnimLink"; }
  /// Finds the assassin on the nearest parent and registers the events.
  void Awake() override;
  /// Each: SOUND_CLIP_ENEMY_SWORD_ATTACK at the link, then the assassin's ThrowFire.
  void SetThrowKnifeOne();
  void SetThrowKnifeTwo();

  engine::Ref<DarkElfAssassin> parentScript;

 private:
  void Throw();
};

}  // namespace game
