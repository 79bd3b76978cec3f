#pragma once
// GhostAnimLink: on the ghost's animated part; its clips call the death puff
// and the sound of each punch.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"

namespace game {

class Ghost;

class GhostAnimLink : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "GhostAnimLink"; }
  /// Finds the ghost on the nearest parent and registers the events.
  void Awake() override;
  void SetGhostDeadEffect();
  /// The first and the second fist land: SOUND_CLIP_COMMON_WOOD_TRAP_ON at the link.
  void SetGhostPunchOne();
  void SetGhostPunchTwo();

  engine::Ref<Ghost> parentScript;

 private:
  void PunchSound();
};

}  // namespace game
