#pragma once
// CommonPhysics: the tag tests every contact of the stage shares, so the tag
// names stand in one place. Each test takes either the other collider of a
// trigger area or a contact (whose other collider is then tested).
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace game {

class CommonPhysics {
 public:
  CommonPhysics() = delete;

  static constexpr const char* TAG_PLAYER = "Player";
  static constexpr const char* TAG_DEATH_OBJECT = "DeathObject";
  static constexpr const char* TAG_ENEMY = "Enemy";
  static constexpr const char* TAG_EVENT_OBJECT = "EventObject";
  static constexpr const char* TAG_PLAT = "Flat";
  static constexpr const char* TAG_MOVING_PLAT = "MovingFlat";

  /// The player's main collider ("Player"; its second collider "PlayerBody" does not count).
  static bool GetHitPlayer(const engine::Collider2D& other);
  static bool GetHitPlayer(const engine::Collision2D& contact);
  /// Ground the player can stand on: "Flat" or "MovingFlat".
  static bool GetHitPlat(const engine::Collider2D& other);
  static bool GetHitPlat(const engine::Collision2D& contact);
  /// A deadly thing ("DeathObject").
  static bool GetHitDeathObject(const engine::Collider2D& other);
  static bool GetHitDeathObject(const engine::Collision2D& contact);
  /// A living enemy ("Enemy"; a dead one is "EnemyDie").
  static bool GetHitEnemy(const engine::Collider2D& other);
  static bool GetHitEnemy(const engine::Collision2D& contact);
  /// A solid event object ("EventObject").
  static bool GetHitEventObject(const engine::Collider2D& other);
  static bool GetHitEventObject(const engine::Collision2D& contact);
  /// What kills the player on its own contacts: "Enemy" or "DeathObject".
  static bool GetPlayerDeath(const engine::Collider2D& other);
  static bool GetPlayerDeath(const engine::Collision2D& contact);

  /// The other collider's object of a contact, or null when it has none.
  static const engine::GameObject* OtherObject(const engine::Collision2D& contact);
};

}  // namespace game
