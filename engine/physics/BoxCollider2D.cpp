/*
 * Maps the box's four corners into the target frame as one convex polygon, its rounding scaled by
 * the larger axis.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

void BoxCollider2D::BuildOwnShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  Vec2 scale = geometry::AxisScales(m);
  // These are the full mapped width and height. If either is under 0.005, the collider gets no
  // shape at all.
  if (h.x * scale.x * 2 < geometry::kMinEdge || h.y * scale.y * 2 < geometry::kMinEdge) return;
  geometry::AddConvex(out,
                      {m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}),
                       m.Apply(offset + Vec2{h.x, h.y}), m.Apply(offset + Vec2{-h.x, h.y})},
                      std::max(edgeRadius, 0.f) * std::max(scale.x, scale.y));
}

void BoxCollider2D::AppendShapeKey(std::vector<double>& key) const {
  key.insert(key.end(), {size.x, size.y, edgeRadius});
}

}  // namespace engine
