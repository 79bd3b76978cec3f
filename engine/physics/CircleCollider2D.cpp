/*
 * Maps the centre through the whole transform but scales the radius separately: under scales 2 and
 * 3, a radius of 0.5 becomes 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

void CircleCollider2D::BuildOwnShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  Vec2 scale = geometry::AxisScales(m);
  geometry::AddCircle(out, m.Apply(offset), std::fabs(radius) * std::max(scale.x, scale.y));
}

void CircleCollider2D::AppendShapeKey(std::vector<double>& key) const { key.push_back(radius); }

}  // namespace engine
