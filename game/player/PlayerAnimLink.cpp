/*
 * Passes a named animation event on to the nearest parent's player; when no player is found, the
 * event does nothing.
 */
#include "game/player/PlayerAnimLink.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

namespace game {

void PlayerAnimLink::Awake() {
  if (!player) player = gameObject().GetComponentInParent<Player>();
  RegisterEvent("SetPlayerNormalAttackEffect",
                [this](const engine::AnimationEventArg&) { SetPlayerNormalAttackEffect(); });
}

void PlayerAnimLink::SetPlayerNormalAttackEffect() {
  if (player) player->SetNormalAttackEffect();
}

}  // namespace game
