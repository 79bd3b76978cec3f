#pragma once
// Physics2D: queries against the colliders in the physics world (as the last
// step or SyncTransforms left them), filtered by layer mask. Results come
// sorted by distance (ties by collider creation order), one per collider.
// Box casts report where the box's rounded skin (0.01 units) meets the
// shape's, which is also where resting bodies touch.
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;    ///< null when nothing was hit
  Rigidbody2D* rigidbody = nullptr;  ///< the collider's body, or null
  Transform* transform = nullptr;    ///< the collider's transform
  Vec2 point;                        ///< world units
  Vec2 normal;                       ///< unit surface normal at the point, facing the query
  float distance = 0;                ///< world units along the direction from the origin
  float fraction = 0;                ///< distance / the query's maximum distance
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  /// Whether queries see trigger colliders (default true).
  static inline bool queriesHitTriggers = true;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Every collider a ray from `origin` along `direction` meets within
  /// `distance` world units, nearest first. A ray starting inside a shape does not hit it.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              LayerMask mask = kAllLayers);
  /// The nearest hit of RaycastAll, or an empty hit.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = kAllLayers);
  /// Sweeps a box (`size` world units, rotated `angleDeg` degrees) from
  /// `center` along `direction` over `distance` world units; every collider it
  /// meets, nearest first. Colliders overlapping at the start have distance 0.
  static std::vector<RaycastHit2D> BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 direction,
                                              float distance = kInfinity, LayerMask mask = kAllLayers);
  static RaycastHit2D BoxCast(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance = kInfinity,
                              LayerMask mask = kAllLayers);
  /// Every collider overlapping the box (world units, degrees), in creation order.
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, LayerMask mask = kAllLayers);
  /// The first collider of OverlapBoxAll, or null.
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask = kAllLayers);
  /// Every collider overlapping the circle (world units), in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  /// Every collider whose shapes contain the world point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  /// Gravity of the world (world units per second squared); (0, -9.81) without physics.
  static Vec2 gravity();
};

}  // namespace engine
