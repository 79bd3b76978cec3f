#pragma once
// PlayerAnimLink: on the hero's animated object; relays the events of the
// hero's clips to the player (the attack clip asks for the hit effect).
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"

namespace game {

class Player;

class PlayerAnimLink : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "PlayerAnimLink"; }

  /// Finds the player on the nearest parent and registers the events.
  void Awake() override;
  /// The attack clip reached its strike: the player triggers the hit effect.
  void SetPlayerNormalAttackEffect();

  engine::Ref<Player> player;
};

}  // namespace game
