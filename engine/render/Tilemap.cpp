/*
 * Stores a grid of palette indices row by row from the lowest y, with an origin that may be
 * negative. Reads outside the grid give -1, while writing a tile there grows it. Changes to cells
 * bump version_, which users of the map can compare.
 */
#include "engine/render/Tilemap.h"

#include <cmath>

namespace engine {

void Tilemap::Resize(int originX, int originY, int width, int height) {
  originX_ = originX;
  originY_ = originY;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  cells_.assign(size_t(width_) * size_t(height_), -1);
  ++version_;
}

int Tilemap::AddTileAsset(std::shared_ptr<TileAsset> tile) {
  palette_.push_back(std::move(tile));
  return int(palette_.size()) - 1;
}

int Tilemap::GetTileIndex(int x, int y) const {
  int cx = x - originX_, cy = y - originY_;
  if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return -1;
  return cells_[size_t(cy) * size_t(width_) + size_t(cx)];
}

const TileAsset* Tilemap::GetTile(int x, int y) const {
  int i = GetTileIndex(x, y);
  // The index is checked here because SetTileIndex stores it without looking at the palette.
  return i >= 0 && size_t(i) < palette_.size() ? palette_[size_t(i)].get() : nullptr;
}

void Tilemap::SetTileIndex(int x, int y, int paletteIndex) {
  int cx = x - originX_, cy = y - originY_;
  if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) {
    // Clearing a cell outside the grid changes nothing, so neither the size nor the version moves.
    if (paletteIndex < 0) return;
    // Grow to include the cell, keeping the tiles already set.
    int nx0 = std::min(originX_, x), ny0 = std::min(originY_, y);
    // The upper bounds are exclusive. A 2x2 grid at (0, 0) given a tile at (-1, 0) spans x from -1
    // to 2, so it becomes 3x2 and old column 0 moves to column 1.
    int nx1 = std::max(originX_ + width_, x + 1), ny1 = std::max(originY_ + height_, y + 1);
    std::vector<int> grown(size_t(nx1 - nx0) * size_t(ny1 - ny0), -1);
    for (int yy = 0; yy < height_; ++yy)
      for (int xx = 0; xx < width_; ++xx)
        grown[size_t(yy + originY_ - ny0) * size_t(nx1 - nx0) + size_t(xx + originX_ - nx0)] =
            cells_[size_t(yy) * size_t(width_) + size_t(xx)];
    cells_ = std::move(grown);
    originX_ = nx0;
    originY_ = ny0;
    width_ = nx1 - nx0;
    height_ = ny1 - ny0;
    cx = x - originX_;
    cy = y - originY_;
  }
  cells_[size_t(cy) * size_t(width_) + size_t(cx)] = paletteIndex;
  ++version_;
}

void Tilemap::CopyFrom(const Tilemap& other) {
  originX_ = other.originX_;
  originY_ = other.originY_;
  width_ = other.width_;
  height_ = other.height_;
  cells_ = other.cells_;
  palette_ = other.palette_;
  cellSize = other.cellSize;
  color = other.color;
  // Bumps its own counter rather than taking the other map's, which could equal the value last
  // seen here.
  ++version_;
}

void Tilemap::LocalToCell(Vec2 local, int& x, int& y) const {
  // Floor, not truncation: -0.5 with a cell size of 1 is cell -1, not 0.
  x = int(std::floor(local.x / cellSize.x));
  y = int(std::floor(local.y / cellSize.y));
}

}  // namespace engine
