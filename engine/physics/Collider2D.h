#pragma once
// Collider2D: base of the shapes that take part in 2D physics. A collider
// belongs to the Rigidbody2D of its object or of its nearest parent, else to
// a static body of its own. Its shapes follow the object's lossy scale
// (negative scale mirrors them). Fields may change at any time (a growing
// platform changes size and offset every frame): the physics system rebuilds
// the shapes before its next step. Enabled state is Component::SetEnabled.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsSystem;
struct FixtureLink;

/// Axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// One simple shape of a collider, in the frame it was built for.
struct ColliderShape {
  enum class Kind { Polygon, Circle, Loop };
  Kind kind = Kind::Polygon;
  /// Polygon: convex corners (3..8). Loop: a closed outline, solid on its left
  /// (counter-clockwise around solid ground, clockwise around a hole).
  std::vector<Vec2> points;
  Vec2 center;       ///< circle centre
  float radius = 0;  ///< circle radius; for a polygon the rounding of its edges
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// A trigger area: reports OnTrigger* instead of pushing bodies apart.
  bool isTrigger = false;
  /// Shift of the shape in the object's local units.
  Vec2 offset{0, 0};
  /// Coulomb friction (0 slides freely); mixed with the other side as sqrt(a * b).
  float friction = 0.4f;
  /// Restitution: 0 no bounce, 1 a full bounce.
  float bounciness = 0.f;

  /// The body this collider belongs to: that of its object or nearest
  /// parent, or null when it has a static body of its own.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the world point lies inside the collider's shapes as they are
  /// now (also for a disabled collider). An outline (composite) counts its inside.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// World-space box around the shapes as they are now; empty at the object's position when there are none.
  Bounds2D bounds() const;
  /// True when the shapes are in the physics world (active, enabled, simulated).
  bool IsInWorld() const;
  /// Whether this collider touches `other` as of the last physics step.
  bool IsTouching(const Collider2D& other) const;

  /// Builds the shapes mapped by `localToFrame` (the object's local units to
  /// the target frame: world, or the body's frame). Empty when degenerate.
  void BuildShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const;

  void Awake() override;
  /// Removes the shapes at once and tells every collider touching it that the
  /// contact ended. Overrides must call the base.
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 protected:
  /// The subclass's own shapes (offset included) mapped by `localToFrame`.
  virtual void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const = 0;
  /// Appends every value whose change needs the shapes rebuilt.
  virtual void AppendShapeKey(std::vector<double>& key) const = 0;
  /// True when the collider never enters the world (camera bounds, tiles merged by a composite).
  virtual bool ExcludedFromSimulation() const { return false; }

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;  // set while registered
  uint64_t id_ = 0;                  // registration order, for a stable dispatch order
  std::unique_ptr<FixtureLink> link_;
  std::vector<b2Fixture*> fixtures_;
  b2Body* fixtureBody_ = nullptr;    // the body the fixtures are on
  b2Body* ownBody_ = nullptr;        // a static body of its own, when no Rigidbody2D
  Rigidbody2D* attached_ = nullptr;  // resolved by the system
  std::vector<double> key_, scratchKey_;
  Vec2 ownPos_;
  float ownDeg_ = 0;
  int layer_ = -1;
  // Whether the collider's object or its body's object has a component that
  // may want contact callbacks; worked out again when their component counts change.
  bool listeners_ = true;
  size_t listenerCounts_[2] = {size_t(-1), size_t(-1)};
  const Rigidbody2D* listenerBody_ = nullptr;
};

}  // namespace engine
