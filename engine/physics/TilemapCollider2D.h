#pragma once
// TilemapCollider2D: one box per solid cell (a tile whose collider is
// TileCollider::Grid) of the Tilemap on the same object. When the object
// also has an enabled CompositeCollider2D, the cells are merged by it
// instead and this collider adds no shapes of its own. Rebuilt when the
// tilemap's cells change.
#include "engine/physics/Collider2D.h"

namespace engine {

class Tilemap;

class TilemapCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "TilemapCollider2D"; }

  /// The tilemap read (the one on this object), or null.
  Tilemap* tilemap() const;
  /// True when an active CompositeCollider2D on this object merges the cells.
  bool usedByComposite() const;

 protected:
  void BuildOwnShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const override;
  void AppendShapeKey(std::vector<double>& key) const override;
  bool ExcludedFromSimulation() const override { return usedByComposite(); }

 private:
  friend class CompositeCollider2D;
};

}  // namespace engine
