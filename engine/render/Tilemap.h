#pragma once
// Tilemap: a grid of tiles on its object, one cell = `cellSize` local units.
// Cell (x, y) covers local [x, x+1) x [y, y+1) times cellSize, y up; cells
// may be negative (the grid has an origin cell). Tiles are entries of a
// palette so the same tile asset is shared by many cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

/// How a tile takes part in collision (tilemap colliders).
enum class TileCollider { None, Grid };

struct TileAsset {
  std::shared_ptr<Sprite> sprite;
  TileCollider collider = TileCollider::Grid;
  std::string name;  ///< for logs and the minimap copies
};

class Tilemap : public Component {
 public:
  const char* TypeName() const override { return "Tilemap"; }

  /// Resizes to width x height cells starting at `originCell`; clears tiles.
  void Resize(int originX, int originY, int width, int height);
  int originX() const { return originX_; }
  int originY() const { return originY_; }
  int width() const { return width_; }
  int height() const { return height_; }

  /// Adds a tile to the palette and returns its index.
  int AddTileAsset(std::shared_ptr<TileAsset> tile);
  const std::vector<std::shared_ptr<TileAsset>>& palette() const { return palette_; }
  /// Palette index at a cell, -1 when empty or outside.
  int GetTileIndex(int x, int y) const;
  const TileAsset* GetTile(int x, int y) const;
  bool HasTile(int x, int y) const { return GetTileIndex(x, y) >= 0; }
  /// Sets a cell (palette index, -1 clears); cells outside the grid grow it.
  void SetTileIndex(int x, int y, int paletteIndex);
  /// Copies size, palette, cells and colour from another tilemap.
  void CopyFrom(const Tilemap& other);

  Vec2 cellSize{1, 1};
  Color color = Color::White();

  /// Lower-left corner of a cell in local units.
  Vec2 CellToLocal(int x, int y) const { return {x * cellSize.x, y * cellSize.y}; }
  /// Cell containing a local point.
  void LocalToCell(Vec2 local, int& x, int& y) const;
  /// Bumped on every change of cells, so colliders know to rebuild.
  uint64_t version() const { return version_; }

 private:
  int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
  std::vector<int> cells_;
  std::vector<std::shared_ptr<TileAsset>> palette_;
  uint64_t version_ = 0;
};

}  // namespace engine
