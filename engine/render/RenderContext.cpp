#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScaledCopyCache.h"
#include "engine/render/Texture.h"

namespace engine {

RenderContext::RenderContext(RenderDevice& device, const Affine2& worldToCanvas, Rect viewBounds, const Camera* camera)
    : device_(device), worldToCanvas_(worldToCanvas), viewBounds_(viewBounds), camera_(camera) {
  vertices_.reserve(1024);
  indices_.reserve(1536);
}

RenderContext::~RenderContext() { Flush(); }

bool RenderContext::IsVisible(Rect b) const {
  if (b.w == 0 && b.h == 0) return true;
  return RectsOverlap(b, viewBounds_);
}

void RenderContext::DrawQuad(const Texture* texture, const Affine2& m, Rect local, Rect uv, Color color) {
  Vec2 corners[4] = {m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h}),
                     m.Apply({local.x + local.w, local.y}), m.Apply({local.x, local.y})};
  DrawQuadCanvas(texture, corners, uv, color);
}

void RenderContext::DrawQuadCanvas(const Texture* texture, const Vec2 corners[4], Rect uv, Color color) {
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
  int base = int(vertices_.size());
  RenderVertex v[4] = {{corners[0], {uv.x, uv.y}, color},
                       {corners[1], {uv.x + uv.w, uv.y}, color},
                       {corners[2], {uv.x + uv.w, uv.y + uv.h}, color},
                       {corners[3], {uv.x, uv.y + uv.h}, color}};
  if (!Cut(v, TextureSize(texture))) return;
  if (IsTransposedQuad(corners)) {
    // Two triangles that share no vertex are not merged back into a blit.
    for (int i : {0, 1, 2, 0, 2, 3}) {
      indices_.push_back(int(vertices_.size()));
      vertices_.push_back(v[i]);
    }
    return;
  }
  vertices_.insert(vertices_.end(), v, v + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool RenderContext::Cut(RenderVertex v[4], Vec2 textureSize) const {
  if (!hasCanvasClip_) return true;
  if (device_.copiesExactly()) {
    const Vec2 p[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    const Rect b = PointBounds(p, 4);
    if (!RectsOverlap(b, canvasClip_)) return false;
    if (b.w * b.h <= float(ScaledCopyCache::kMaxPixels)) return true;
  }
  return ClipQuad(v, canvasClip_, textureSize);
}

Vec2 TextureSize(const Texture* texture) {
  return texture ? Vec2{float(texture->width()), float(texture->height())} : Vec2{};
}

bool IsTransposedQuad(const Vec2 corners[4]) {
  Vec2 u = corners[1] - corners[0], v = corners[3] - corners[0];
  return std::fabs(u.y) > std::fabs(u.x) && Vec2::Cross(u, v) < 0;
}

void RenderContext::DrawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
  int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void RenderContext::Flush() {
  if (!indices_.empty()) {
    device_.DrawTriangles(batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                          int(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
}

namespace {
// Widens a cut texture span [lo, hi] (of [origLo, origHi]) to one texel of
// `texels` on the side that was cut, so a sliver keeps the texel SDL would
// have drawn there.
void KeepOneTexel(float& lo, float& hi, float origLo, float origHi, float texels) {
  if (texels <= 0 || (hi - lo) * texels >= 1.f) return;
  const float one = 1.f / texels;
  if (hi != origHi)
    hi = std::min(origHi, lo + one);
  else if (lo != origLo)
    lo = std::max(origLo, hi - one);
}
}  // namespace

bool ClipQuad(RenderVertex v[4], Rect clip, Vec2 textureSize) {
  const Vec2 p0 = v[0].position, a = v[1].position - p0, b = v[3].position - p0;
  // Upright: one edge runs along x and the other along y (either way round).
  constexpr float kFlat = 1e-3f;
  const bool upright =
      (std::fabs(a.y) < kFlat && std::fabs(b.x) < kFlat) || (std::fabs(a.x) < kFlat && std::fabs(b.y) < kFlat);
  const float det = Vec2::Cross(a, b);
  if (!upright || std::fabs(det) < 1e-6f) return true;
  Vec2 pts[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
  const Rect bounds = PointBounds(pts, 4);
  const float x0 = std::max(bounds.x, clip.x), x1 = std::min(bounds.x + bounds.w, clip.x + clip.w);
  const float y0 = std::max(bounds.y, clip.y), y1 = std::min(bounds.y + bounds.h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return false;
  if (x0 == bounds.x && x1 == bounds.x + bounds.w && y0 == bounds.y && y1 == bounds.y + bounds.h) return true;
  const Vec2 uv0 = v[0].uv, du = v[1].uv - uv0, dv = v[3].uv - uv0;
  Vec2 before[4];
  for (int i = 0; i < 4; ++i) {
    before[i] = v[i].uv;
    Vec2 p{std::clamp(v[i].position.x, x0, x1), std::clamp(v[i].position.y, y0, y1)};
    // p = p0 + s a + t b, solved for s and t.
    const Vec2 d = p - p0;
    const float s = Vec2::Cross(d, b) / det, t = Vec2::Cross(a, d) / det;
    v[i].position = p;
    v[i].uv = uv0 + du * s + dv * t;
  }
  // SDL starts a rectangle at the whole pixel below its corner and makes it
  // a whole number of pixels wide: a quad cut at its far side keeps its near
  // side where SDL put it uncut (a sliver of it still covers that pixel).
  for (int i = 0; i < 4; ++i) {
    if (x1 < bounds.x + bounds.w && x0 == bounds.x && v[i].position.x == x0) v[i].position.x = std::floor(x0);
    if (y1 < bounds.y + bounds.h && y0 == bounds.y && v[i].position.y == y0) v[i].position.y = std::floor(y0);
  }
  // SDL takes whole texels: a cut-off sliver of less than one would draw
  // nothing, or the wrong one, in the pixels at the edge.
  for (int axis = 0; axis < 2; ++axis) {
    auto get = [axis](const Vec2& p) { return axis == 0 ? p.x : p.y; };
    float lo = get(v[0].uv), hi = lo, origLo = get(before[0]), origHi = origLo;
    for (int i = 1; i < 4; ++i) {
      lo = std::min(lo, get(v[i].uv)), hi = std::max(hi, get(v[i].uv));
      origLo = std::min(origLo, get(before[i])), origHi = std::max(origHi, get(before[i]));
    }
    float newLo = lo, newHi = hi;
    KeepOneTexel(newLo, newHi, origLo, origHi, axis == 0 ? textureSize.x : textureSize.y);
    for (int i = 0; i < 4; ++i) {
      float& u = axis == 0 ? v[i].uv.x : v[i].uv.y;
      u = u == lo ? newLo : (u == hi ? newHi : u);
    }
  }
  return true;
}

Rect PointBounds(const Vec2* points, int count) {
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect TransformRect(const Affine2& m, Rect r) {
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
               m.Apply({r.x, r.y + r.h})};
  return PointBounds(p, 4);
}

}  // namespace engine
