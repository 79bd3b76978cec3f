#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderContext::RenderContext(RenderDevice& device, const Affine2& worldToCanvas, Rect viewBounds,
                             const Camera* camera)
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
