/*
 * Builds a capsule from a rectangle with a circle at either end, or from one circle when no
 * straight part is left. Lengths are compared in frame units, because the two axes may scale
 * differently, then taken back to local units for the transform to map.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

void CapsuleCollider2D::BuildOwnShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  Vec2 scale = geometry::AxisScales(m);
  bool vertical = direction == CapsuleDirection2D::Vertical;
  // Work along the capsule's axis: `across` is the round ends' diameter.
  float acrossLocal = std::fabs(vertical ? size.x : size.y) * 0.5f;
  float alongLocal = std::fabs(vertical ? size.y : size.x) * 0.5f;
  float acrossScale = vertical ? scale.x : scale.y;
  float alongScale = vertical ? scale.y : scale.x;
  if (alongScale <= 0 || acrossScale <= 0) return;
  float radius = acrossLocal * acrossScale;                             // frame units
  // A vertical 0.5 by 1 capsule at scale 1 has radius 0.25 and half segment 0.25, so its circles
  // sit 0.25 above and below the offset.
  float halfSegment = std::max(alongLocal * alongScale - radius, 0.f);  // frame units
  // Apply scales again, so the scale is divided out here; the check above keeps this from dividing
  // by zero.
  float segLocal = halfSegment / alongScale;
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  if (halfSegment * 2 >= geometry::kMinEdge) {
    Vec2 a = axis * segLocal, s = side * acrossLocal;
    geometry::AddConvex(
        out, {m.Apply(offset - a - s), m.Apply(offset - a + s), m.Apply(offset + a + s), m.Apply(offset + a - s)}, 0);
    geometry::AddCircle(out, m.Apply(offset + a), radius);
    geometry::AddCircle(out, m.Apply(offset - a), radius);
  } else {
    geometry::AddCircle(out, m.Apply(offset), std::max(radius, alongLocal * alongScale));
  }
}

void CapsuleCollider2D::AppendShapeKey(std::vector<double>& key) const {
  key.insert(key.end(), {size.x, size.y, direction == CapsuleDirection2D::Vertical ? 0.0 : 1.0});
}

}  // namespace engine
