#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// One piece of an axis: a stretch of local units [l0, l1] showing the sprite
// pixels [t0, t1] counted from the rect's left (x) or bottom (y) edge.
struct Span {
  float l0, l1, t0, t1;
};

// Far more tiles than this on one axis is a mistake in the data; the middle
// is then stretched instead of drawing a million quads.
constexpr float kMaxTilesPerAxis = 1024;

// Splits one axis of the drawn rectangle: the whole image (Simple), fixed
// borders around a stretched middle (Sliced), or fixed borders around a
// middle repeated at its natural size from the low edge (Tiled).
void SplitAxis(SpriteDrawMode mode, float start, float length, float pixels, float lo, float hi, float ppu,
               std::vector<Span>& out) {
  out.clear();
  if (mode == SpriteDrawMode::Simple) {
    out.push_back({start, start + length, 0, pixels});
    return;
  }
  float loUnits = lo / ppu, hiUnits = hi / ppu;
  // Borders wider than the drawn size shrink together, as the art allows.
  float sum = loUnits + hiUnits;
  if (sum > length && sum > 0) {
    loUnits *= length / sum;
    hiUnits *= length / sum;
  }
  float end = start + length;
  if (lo > 0 && loUnits > 0) out.push_back({start, start + loUnits, 0, lo});
  float m0 = start + loUnits, m1 = end - hiUnits, middlePixels = pixels - lo - hi;
  if (m1 > m0 && middlePixels > 0) {
    float tile = middlePixels / ppu;
    if (mode == SpriteDrawMode::Sliced || (m1 - m0) / tile > kMaxTilesPerAxis) {
      out.push_back({m0, m1, lo, pixels - hi});
    } else {
      for (float a = m0; a < m1 - 1e-5f; a += tile) {
        float b = std::min(a + tile, m1);
        out.push_back({a, b, lo, lo + (b - a) * ppu});
      }
    }
  }
  if (hi > 0 && hiUnits > 0) out.push_back({end - hiUnits, end, pixels - hi, pixels});
}

// Canvas pixels a piece of a stretched picture spans at most when the device
// copies quads one to one (each piece is then scaled once and kept).
constexpr float kPiecePixels = 160;

// Cuts every span longer than kPiecePixels on the canvas into pieces that
// start at whole texels counted from its own start, so the pieces show the
// same texels wherever the camera stands.
void CutIntoPieces(std::vector<Span>& spans, float canvasPerUnit) {
  if (canvasPerUnit <= 0) return;
  thread_local std::vector<Span> out;
  out.clear();
  for (const Span& s : spans) {
    const float canvas = (s.l1 - s.l0) * canvasPerUnit, texels = s.t1 - s.t0;
    if (canvas <= kPiecePixels || texels <= 1) {
      out.push_back(s);
      continue;
    }
    const float step = std::max(1.f, std::floor(texels * kPiecePixels / canvas));
    const float unitsPerTexel = (s.l1 - s.l0) / texels;
    for (float t = s.t0; t < s.t1 - 1e-4f; t += step) {
      const float t1 = std::min(s.t1, t + step);
      out.push_back({s.l0 + (t - s.t0) * unitsPerTexel, t1 >= s.t1 ? s.l1 : s.l0 + (t1 - s.t0) * unitsPerTexel, t, t1});
    }
  }
  spans.swap(out);
}

}  // namespace

Vec2 SpriteRenderer::DrawnSize() const {
  if (drawMode != SpriteDrawMode::Simple) return size;
  return sprite ? sprite->size() : Vec2{};
}

Affine2 SpriteRenderer::LocalToWorldFlipped() const {
  Affine2 flip{flipX ? -1.f : 1.f, 0, 0, flipY ? -1.f : 1.f, 0, 0};
  return transform().LocalToWorld() * flip;
}

Rect SpriteRenderer::LocalRect() const {
  Vec2 ds = DrawnSize();
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  return {-pivot.x * ds.x, -pivot.y * ds.y, ds.x, ds.y};
}

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  return TransformRect(LocalToWorldFlipped(), LocalRect());
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0) return;
  const Sprite& s = *sprite;
  Rect local = LocalRect();
  if (local.w <= 0 || local.h <= 0) return;
  Affine2 m = ctx.worldToCanvas() * LocalToWorldFlipped();

  thread_local std::vector<Span> xs, ys;
  SplitAxis(drawMode, local.x, local.w, s.rect.w, s.border[0], s.border[2], s.pixelsPerUnit, xs);
  SplitAxis(drawMode, local.y, local.h, s.rect.h, s.border[1], s.border[3], s.pixelsPerUnit, ys);
  if (ctx.device().copiesExactly()) {
    CutIntoPieces(xs, (m.Apply({1, 0}) - m.Apply({0, 0})).Length());
    CutIntoPieces(ys, (m.Apply({0, 1}) - m.Apply({0, 0})).Length());
  }

  const float texW = float(s.texture->width()), texH = float(s.texture->height());
  const float rectBottom = s.rect.y + s.rect.h;  // texture rows grow downwards
  for (const Span& y : ys) {
    float vTop = (rectBottom - y.t1) / texH, vBottom = (rectBottom - y.t0) / texH;
    for (const Span& x : xs) {
      float u0 = (s.rect.x + x.t0) / texW, u1 = (s.rect.x + x.t1) / texW;
      ctx.DrawQuad(s.texture.get(), m, {x.l0, y.l0, x.l1 - x.l0, y.l1 - y.l0}, {u0, vTop, u1 - u0, vBottom - vTop},
                   color);
    }
  }
}

}  // namespace engine
