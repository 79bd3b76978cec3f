#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
// A guide of a thousand dots is already unreadable; more pieces than this
// means a bad tile length.
constexpr int kMaxPieces = 4096;
}  // namespace

std::vector<Vec2> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  Affine2 m = transform().LocalToWorld();
  std::vector<Vec2> out;
  out.reserve(positions.size());
  for (Vec2 p : positions) out.push_back(m.Apply(p));
  return out;
}

Rect LineRenderer::WorldBounds() const {
  std::vector<Vec2> pts = WorldPositions();
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  float h = std::max(width * 0.5f, 1e-3f);
  return {x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h};
}

void LineRenderer::Draw(RenderContext& ctx) {
  if (positions.size() < 2 || width <= 0) return;
  std::vector<Vec2> pts = WorldPositions();
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
  if (total <= 0) return;

  const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  Rect uvRect{0, 0, 1, 1};
  float tile = 0;
  if (tex) {
    float tw = float(tex->width()), th = float(tex->height());
    uvRect = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
    if (textureMode == LineTextureMode::Tile) {
      tile = tileLength > 0 ? tileLength : (sprite->rect.h > 0 ? width * sprite->rect.w / sprite->rect.h : 0);
      if (tile > 0 && total / tile > float(kMaxPieces)) tile = total / float(kMaxPieces);
    }
  }

  const Affine2& m = ctx.worldToCanvas();
  const float half = width * 0.5f;
  // Emits the stretch [s0, s1] of the line's length lying on segment a-b
  // (which starts at length `segStart`), showing u0..u1 of the texture;
  // n0 and n1 are the half-width offsets at its two ends.
  auto piece = [&](Vec2 a, Vec2 dir, float segStart, float s0, float s1, float u0, float u1, Vec2 n0, Vec2 n1) {
    Vec2 p0 = a + dir * (s0 - segStart), p1 = a + dir * (s1 - segStart);
    Vec2 corners[4] = {m.Apply(p0 + n0), m.Apply(p1 + n1), m.Apply(p1 - n1), m.Apply(p0 - n0)};
    Rect uv{uvRect.x + u0 * uvRect.w, uvRect.y, (u1 - u0) * uvRect.w, uvRect.h};
    ctx.DrawQuadCanvas(tex, corners, uv, color);
  };
  auto normal = [half](Vec2 dir) { return Vec2{-dir.y * half, dir.x * half}; };
  // A continuous strip meets its neighbours on the bisector of each corner
  // (a mitre, capped at twice the width for sharp turns); dots need none.
  auto mitre = [&](size_t i, Vec2 fallback) {
    if (tile > 0 || i == 0 || i + 1 >= pts.size()) return fallback;
    Vec2 d0 = (pts[i] - pts[i - 1]).Normalized(), d1 = (pts[i + 1] - pts[i]).Normalized();
    if (d0.SqrLength() == 0 || d1.SqrLength() == 0) return fallback;
    Vec2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
    Vec2 bis = (n0 + n1).Normalized();
    float cosHalf = Vec2::Dot(bis, n0);
    if (bis.SqrLength() == 0 || cosHalf < 0.25f) return fallback;
    return bis * (half / cosHalf);
  };

  float s = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    Vec2 a = pts[i - 1], b = pts[i];
    float len = Vec2::Distance(a, b);
    if (len <= 0) continue;
    Vec2 dir = (b - a) / len;
    float segEnd = s + len;
    if (tile <= 0) {
      Vec2 n = normal(dir);
      piece(a, dir, s, s, segEnd, s / total, segEnd / total, mitre(i - 1, n), mitre(i, n));
    } else {
      // Cut at every multiple of the tile length so the pattern runs on
      // across corners without restarting.
      float cur = s;
      while (cur < segEnd - 1e-6f) {
        float k = std::floor(cur / tile + 1e-4f);
        float next = std::min((k + 1) * tile, segEnd);
        Vec2 n = normal(dir);
        piece(a, dir, s, cur, next, std::max(0.f, cur / tile - k), std::min(1.f, next / tile - k), n, n);
        cur = next;
      }
    }
    s = segEnd;
  }
}

}  // namespace engine
