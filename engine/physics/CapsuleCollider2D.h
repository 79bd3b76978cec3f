#pragma once
// CapsuleCollider2D: a box of `size` with round ends along its direction,
// built from a rectangle and two circles.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CapsuleCollider2D"; }

  /// Full width and height in the object's local units, round ends included.
  Vec2 size{0.5f, 1.f};
  /// Which ends are round: Vertical rounds top and bottom.
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

 protected:
  void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const override;
  void AppendShapeKey(std::vector<double>& key) const override;
};

}  // namespace engine
