#pragma once
// PolygonCollider2D: a closed outline of points, convex or not (a concave
// outline is split into triangles). Also serves as camera bounds: with
// `usedAsBounds` it never enters the physics world, and WorldPoints() works
// whether the collider is enabled, simulated or has a body at all.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "PolygonCollider2D"; }

  /// Outline in the object's local units (either winding), `offset` added.
  std::vector<Vec2> points;
  /// Geometry only (camera bounds): never simulated, never hit by queries.
  bool usedAsBounds = false;

  /// The outline in world units, in the order of `points`.
  std::vector<Vec2> WorldPoints() const;

 protected:
  void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const override;
  void AppendShapeKey(std::vector<double>& key) const override;
  bool ExcludedFromSimulation() const override { return usedAsBounds; }
};

}  // namespace engine
