/*
 * Turns the grid tiles of the object's tilemap into convex boxes, and adds the tilemap's state to
 * a key that changes when its address, version or cell size does.
 */
#include "engine/physics/TilemapCollider2D.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/render/Tilemap.h"

namespace engine {

Tilemap* TilemapCollider2D::tilemap() const { return gameObject().GetComponent<Tilemap>(); }

// A disabled composite does not count, so ExcludedFromSimulation then returns false.
bool TilemapCollider2D::usedByComposite() const {
  auto* composite = gameObject().GetComponent<CompositeCollider2D>();
  return composite && composite->enabled();
}

void TilemapCollider2D::BuildOwnShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  Tilemap* map = tilemap();
  if (!map) return;
  for (int y = map->originY(); y < map->originY() + map->height(); ++y)
    for (int x = map->originX(); x < map->originX() + map->width(); ++x) {
      const TileAsset* tile = map->GetTile(x, y);
      if (!tile || tile->collider != TileCollider::Grid) continue;
      // The offset is added before the transform, so it turns and scales with the object.
      Vec2 lo = map->CellToLocal(x, y) + offset;
      Vec2 hi = lo + map->cellSize;
      geometry::AddConvex(out, {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})}, 0);
    }
}

void TilemapCollider2D::AppendShapeKey(std::vector<double>& key) const {
  Tilemap* map = tilemap();
  // The address makes swapping one tilemap for another change the key.
  key.push_back(double(reinterpret_cast<uintptr_t>(map)));
  if (map) key.insert(key.end(), {double(map->version()), map->cellSize.x, map->cellSize.y});
}

}  // namespace engine
