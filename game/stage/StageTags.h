#pragma once
// The stage objects that answer to both of the player's colliders ("Player"
// and its second collider "PlayerBody") test both names here.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/stage/CommonPhysics.h"

namespace game {

inline constexpr const char* TAG_PLAYER_BODY = "PlayerBody";

/// True for the player's main collider and for its "PlayerBody" collider.
inline bool IsAnyPlayerCollider(const engine::Collider2D& other) {
  return CommonPhysics::GetHitPlayer(other) || other.gameObject().CompareTag(TAG_PLAYER_BODY);
}

}  // namespace game
