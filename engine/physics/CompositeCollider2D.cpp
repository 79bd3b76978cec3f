/*
 * Turns the grid-solid cells of a tilemap into closed loops for the physics world. BuildOwnShapes
 * marks the solid cells, traces their outlines and maps the corners into the body frame;
 * AppendShapeKey records the inputs that PhysicsSystem compares before it builds fixtures again.
 * Both find the tiles through MergedTiles, so a disabled tile collider counts as no ground in
 * either.
 */
#include "engine/physics/CompositeCollider2D.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"

namespace engine {

namespace {
TilemapCollider2D* MergedTiles(const GameObject& go) {
  auto* tiles = go.GetComponent<TilemapCollider2D>();
  return tiles && tiles->enabled() ? tiles : nullptr;
}
}  // namespace

void CompositeCollider2D::BuildOwnShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  TilemapCollider2D* tiles = MergedTiles(gameObject());
  Tilemap* map = tiles ? tiles->tilemap() : nullptr;
  if (!map || map->width() <= 0 || map->height() <= 0) return;
  const int w = map->width(), h = map->height();
  std::vector<uint8_t> solid(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TileAsset* tile = map->GetTile(map->originX() + x, map->originY() + y);
      // Row by row from the map's origin: in a map 4 cells wide, cell (1, 2) has index 9.
      solid[size_t(y) * size_t(w) + size_t(x)] = tile && tile->collider == TileCollider::Grid;
    }
  const bool mirrored = m.Determinant() < 0;
  const Vec2 shift = map->CellToLocal(map->originX(), map->originY()) + tiles->offset + offset;
  for (auto& loop : geometry::TraceOutlines(solid, w, h)) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Loop;
    s.points.reserve(loop.size());
    for (const Vec2& corner : loop)
      s.points.push_back(m.Apply(shift + Vec2{corner.x * map->cellSize.x, corner.y * map->cellSize.y}));
    if (mirrored) std::reverse(s.points.begin(), s.points.end());  // keep the ground on the left
    bool usable = true;
    // Checks the closing edge too; Box2D asserts on loop vertices that nearly coincide, so one
    // short edge drops this loop alone.
    for (size_t i = 0, n = s.points.size(); i < n; ++i)
      if ((s.points[i] - s.points[(i + 1) % n]).SqrLength() < geometry::kMinEdge * geometry::kMinEdge) usable = false;
    if (!usable) {
      LOG_WARN("composite collider on '%s': cells too small to build an outline; skipped", gameObject().name().c_str());
      continue;
    }
    out.push_back(std::move(s));
  }
}

void CompositeCollider2D::AppendShapeKey(std::vector<double>& key) const {
  TilemapCollider2D* tiles = MergedTiles(gameObject());
  Tilemap* map = tiles ? tiles->tilemap() : nullptr;
  key.push_back(double(reinterpret_cast<uintptr_t>(map)));
  // Without a map the key is five entries shorter, and KeysNear counts a different length as a
  // change.
  if (map)
    key.insert(key.end(), {double(map->version()), map->cellSize.x, map->cellSize.y, tiles->offset.x, tiles->offset.y});
}

int CompositeCollider2D::pathCount() const {
  std::vector<ColliderShape> shapes;
  BuildShapes(Affine2{}, shapes);
  return int(shapes.size());
}

}  // namespace engine
