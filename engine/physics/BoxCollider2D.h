#pragma once
// BoxCollider2D: a rectangle of `size` around `offset`, its corners rounded
// by `edgeRadius` (which adds that much on every side).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "BoxCollider2D"; }

  /// Full width and height in the object's local units.
  Vec2 size{1, 1};
  /// Rounding of the corners in local units; the box grows by it on each side.
  float edgeRadius = 0.f;

 protected:
  void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const override;
  void AppendShapeKey(std::vector<double>& key) const override;
};

}  // namespace engine
