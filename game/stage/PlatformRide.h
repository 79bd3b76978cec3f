#pragma once
// PlatformRide: the carrying rule every riding platform shares. The hero's
// main collider ("Player") touching the platform, while playing, registers a
// ride: the hero's body becomes a child of the platform and moves with it.
// The ride ends when that contact ends (the hero is put back under its usual
// parent), when the platform lets go (a flowing platform starting over), or
// when the hero jumps or falls (it puts itself back).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Transform;
struct Collision2D;
}  // namespace engine

namespace game {

class Player;

/// Whether the attempt is being played (the status is Play): contacts count only then.
bool IsStagePlaying();

class PlatformRide {
 public:
  /// Whether the contact's first point lies on the top face of a platform at
  /// `platform` (world units) whose landing zone has half-extent `zone`:
  /// its x within platform.x ± zone.x, its y at least platform.y + zone.y.
  static bool IsOnTopFace(engine::Vec2 platform, engine::Vec2 zone, const engine::Collision2D& contact);

  /// A contact began or goes on: registers the ride under `carrier` when the
  /// status is Play, the contact is the hero's main collider, no ride is
  /// registered and (with `zone`) the hero touches the top face.
  void Touch(engine::Transform& carrier, const engine::Collision2D& contact, const engine::Vec2* zone);
  /// A contact ended: with the hero's main collider while playing, the ride ends.
  void Untouch(const engine::Collision2D& contact);
  /// Lets the rider go at once (the hero goes back under its usual parent).
  void LetGo();
  bool IsRiding() const { return bool(currentCol); }

  engine::Ref<engine::Collider2D> currentCol;  ///< the contact the hero rides by, or none
  engine::Ref<Player> player;                  ///< the riding hero, or none
};

}  // namespace game
