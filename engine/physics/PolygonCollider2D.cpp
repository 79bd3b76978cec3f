/*
 * Maps the outline to world points for callers and to collider shapes for the physics, adding the
 * offset before the matrix so that it turns and scales with the object.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

std::vector<Vec2> PolygonCollider2D::WorldPoints() const {
  Affine2 m = transform().LocalToWorld();
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2& p : points) out.push_back(m.Apply(p + offset));
  return out;
}

void PolygonCollider2D::BuildOwnShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  // Fewer than three points enclose no area, so no shape is added.
  if (points.size() < 3) return;
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (const Vec2& p : points) mapped.push_back(m.Apply(p + offset));
  geometry::AddOutline(out, mapped);
}

void PolygonCollider2D::AppendShapeKey(std::vector<double>& key) const {
  key.push_back(double(points.size()));
  for (const Vec2& p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace engine
