#pragma once
// Tags and layers of living and dead enemies.

namespace game {

/// A dead enemy's tag: it no longer kills, but still presses switches.
inline constexpr const char* TAG_ENEMY_DIE = "EnemyDie";
/// The layer of a living enemy's body.
inline constexpr const char* LAYER_ENEMY_ALIVE = "CollisionCharacter";
/// The layer of a dead enemy: it still lies on the ground and on switches.
inline constexpr const char* LAYER_ENEMY_DEAD = "Masking";
/// The tag of an arrow's collider (switches and fires look for it).
inline constexpr const char* TAG_ARROW = "Arrow";

}  // namespace game
