#pragma once
// CompositeCollider2D: merges the solid cells of the TilemapCollider2D on
// the same object into closed outlines (one per connected piece of ground,
// plus one per hole), so a body sliding along a flat run meets one straight
// edge and never catches on the seams between tiles. Contacts name the
// composite as the collider; its isTrigger, friction and offset apply.
#include "engine/physics/Collider2D.h"

namespace engine {

class CompositeCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CompositeCollider2D"; }

  /// Number of outlines built from the cells as they are now.
  int pathCount() const;

 protected:
  void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const override;
  void AppendShapeKey(std::vector<double>& key) const override;
};

}  // namespace engine
