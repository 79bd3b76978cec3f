#pragma once
// CircleCollider2D: a circle of `radius` around `offset`. Under a
// non-uniform scale the larger axis sets the radius.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CircleCollider2D"; }

  /// Radius in the object's local units.
  float radius = 0.5f;

 protected:
  void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const override;
  void AppendShapeKey(std::vector<double>& key) const override;
};

}  // namespace engine
