#pragma once
// Registers the hero's components by name, so the player template can build
// the hero and set its fields.
namespace game {

/// Player, PlayerSideCol, RideCol, PlayerAttackCol, PlayerAttackEffect and
/// PlayerAnimLink with their fields (runs again harmlessly).
void RegisterPlayerComponents();

}  // namespace game
