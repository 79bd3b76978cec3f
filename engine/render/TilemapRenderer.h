#pragma once
// TilemapRenderer: draws the Tilemap on its object. Only the cells inside the
// camera's view are drawn, and the tiles are batched per texture, so a tall
// stage costs what one screen of it costs. Each tile's sprite is drawn at its
// natural size with its pivot on the centre of its cell.
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Texture;

class TilemapRenderer : public Renderer2D {
 public:
  const char* TypeName() const override { return "TilemapRenderer"; }

  void Draw(RenderContext& ctx) override;
  /// World-space bounds of the whole grid (world units).
  Rect WorldBounds() const override;
  /// Tiles drawn by the last Draw.
  int lastDrawnTiles() const { return lastDrawnTiles_; }

 private:
  struct Batch {
    const Texture* texture = nullptr;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Batch> batches_;
  std::vector<int> paletteBatch_;  // batch of each palette entry, -1 when it draws nothing
  int lastDrawnTiles_ = 0;
};

}  // namespace engine
