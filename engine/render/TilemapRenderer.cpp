#include "engine/render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Tilemap.h"

namespace engine {

Rect TilemapRenderer::WorldBounds() const {
  const Tilemap* map = gameObject().GetComponent<Tilemap>();
  if (!map || map->width() == 0 || map->height() == 0) return {};
  Vec2 cs = map->cellSize;
  Rect local{float(map->originX()) * cs.x, float(map->originY()) * cs.y, float(map->width()) * cs.x,
             float(map->height()) * cs.y};
  return TransformRect(transform().LocalToWorld(), local);
}

void TilemapRenderer::Draw(RenderContext& ctx) {
  lastDrawnTiles_ = 0;
  const Tilemap* map = gameObject().GetComponent<Tilemap>();
  if (!map || map->width() == 0 || map->height() == 0) return;
  const Vec2 cs = map->cellSize;
  if (cs.x <= 0 || cs.y <= 0) return;

  Affine2 localToWorld = transform().LocalToWorld();
  Affine2 m = ctx.worldToCanvas() * localToWorld;
  // The cells under the view, plus one around for sprites that overhang.
  Rect view = TransformRect(localToWorld.Inverse(), ctx.viewBounds());
  int x0 = std::max(map->originX(), int(std::floor(view.x / cs.x)) - 1);
  int y0 = std::max(map->originY(), int(std::floor(view.y / cs.y)) - 1);
  int x1 = std::min(map->originX() + map->width() - 1, int(std::floor((view.x + view.w) / cs.x)) + 1);
  int y1 = std::min(map->originY() + map->height() - 1, int(std::floor((view.y + view.h) / cs.y)) + 1);
  if (x0 > x1 || y0 > y1) return;

  // One batch per texture used by the palette.
  const auto& palette = map->palette();
  for (auto& b : batches_) {
    b.vertices.clear();
    b.indices.clear();
  }
  paletteBatch_.assign(palette.size(), -1);
  int batchCount = 0;
  for (size_t i = 0; i < palette.size(); ++i) {
    const Sprite* s = palette[i] ? palette[i]->sprite.get() : nullptr;
    if (!s || !s->texture || s->pixelsPerUnit <= 0) continue;
    int found = -1;
    for (int b = 0; b < batchCount; ++b)
      if (batches_[size_t(b)].texture == s->texture.get()) found = b;
    if (found < 0) {
      if (size_t(batchCount) == batches_.size()) batches_.emplace_back();
      batches_[size_t(batchCount)].texture = s->texture.get();
      found = batchCount++;
    }
    paletteBatch_[i] = found;
  }

  // Neighbouring tiles must join without a line at any window size. A
  // renderer that turns each tile into a blit rounds its place and its size
  // on their own, which can leave one window pixel uncovered between two
  // tiles; so a tile reaches one window pixel (at least one canvas pixel)
  // into a filled neighbour that is drawn after it (to its right, above it),
  // which covers it again wherever there is no gap.
  const Rect inWindow = ctx.device().CanvasInWindow();
  const float windowScale = ctx.device().width() > 0 ? inWindow.w / float(ctx.device().width()) : 1.f;
  const float overlapPixels = windowScale > 0 ? std::max(1.f, 1.f / windowScale) : 1.f;
  const float cellPixelsX = (m.Apply({cs.x, 0}) - m.Apply({0, 0})).Length();
  const float cellPixelsY = (m.Apply({0, cs.y}) - m.Apply({0, 0})).Length();
  const float reachX = cellPixelsX > 0 ? overlapPixels * cs.x / cellPixelsX : 0.f;
  const float reachY = cellPixelsY > 0 ? overlapPixels * cs.y / cellPixelsY : 0.f;
  auto filled = [&](int x, int y) {
    int i = map->GetTileIndex(x, y);
    return i >= 0 && size_t(i) < palette.size() && paletteBatch_[size_t(i)] >= 0;
  };

  const Color color = map->color;
  // Every tile has the map's orientation; see IsTransposedQuad.
  const Vec2 axes[4] = {m.Apply({0, 1}), m.Apply({1, 1}), m.Apply({1, 0}), m.Apply({0, 0})};
  const bool transposed = IsTransposedQuad(axes);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int index = map->GetTileIndex(x, y);
      if (index < 0 || size_t(index) >= palette.size() || paletteBatch_[size_t(index)] < 0) continue;
      const Sprite& s = *palette[size_t(index)]->sprite;
      Batch& batch = batches_[size_t(paletteBatch_[size_t(index)])];
      Vec2 size = s.size();
      float lx = (float(x) + 0.5f) * cs.x - s.pivot.x * size.x;
      float ly = (float(y) + 0.5f) * cs.y - s.pivot.y * size.y;
      if (filled(x + 1, y)) size.x += reachX;
      if (filled(x, y + 1)) size.y += reachY;
      float tw = float(s.texture->width()), th = float(s.texture->height());
      float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.w) / tw;
      float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.h) / th;
      int base = int(batch.vertices.size());
      RenderVertex v[4] = {{m.Apply({lx, ly + size.y}), {u0, v0}, color},
                           {m.Apply({lx + size.x, ly + size.y}), {u1, v0}, color},
                           {m.Apply({lx + size.x, ly}), {u1, v1}, color},
                           {m.Apply({lx, ly}), {u0, v1}, color}};
      if (!ctx.Cut(v, {tw, th})) continue;
      if (transposed) {
        for (int k : {0, 1, 2, 0, 2, 3}) {
          batch.indices.push_back(int(batch.vertices.size()));
          batch.vertices.push_back(v[k]);
        }
      } else {
        batch.vertices.insert(batch.vertices.end(), v, v + 4);
        for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
      }
      ++lastDrawnTiles_;
    }
  }
  for (int b = 0; b < batchCount; ++b) {
    const Batch& batch = batches_[size_t(b)];
    ctx.DrawTriangles(batch.texture, batch.vertices.data(), int(batch.vertices.size()), batch.indices.data(),
                      int(batch.indices.size()));
  }
}

}  // namespace engine
