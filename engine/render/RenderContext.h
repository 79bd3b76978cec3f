#pragma once
// RenderContext: what a renderer draws with while one camera renders: the
// device, the camera's world-to-canvas map and the view rectangle. Triangles
// handed to the context are batched while the texture stays the same, so a
// row of sprites of one sheet costs one device call. Anything that draws on
// the device directly must call Flush() first to keep the drawing order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Texture;

class RenderContext {
 public:
  /// `worldToCanvas` maps world units to canvas (or target texture) pixels;
  /// `viewBounds` is the world rectangle the camera sees.
  RenderContext(RenderDevice& device, const Affine2& worldToCanvas, Rect viewBounds, const Camera* camera = nullptr);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  RenderDevice& device() { return device_; }
  /// The camera that draws, or null (a context made by hand).
  const Camera* camera() const { return camera_; }
  const Affine2& worldToCanvas() const { return worldToCanvas_; }
  /// The world rectangle in view (world units).
  Rect viewBounds() const { return viewBounds_; }
  /// A world point in canvas pixels.
  Vec2 WorldToCanvas(Vec2 world) const { return worldToCanvas_.Apply(world); }
  /// True when a world rectangle overlaps the view (an empty rect always does).
  bool IsVisible(Rect worldBounds) const;
  /// Quads are cut to this canvas rectangle (the camera's pixels) before they
  /// reach the device; a context made by hand cuts nothing.
  void SetCanvasClip(Rect canvasRect) {
    canvasClip_ = canvasRect;
    hasCanvasClip_ = true;
  }
  const Rect* canvasClip() const { return hasCanvasClip_ ? &canvasClip_ : nullptr; }
  /// Cuts a quad (canvas corners as for ClipQuad) to the canvas clip; false
  /// when nothing of it is left. A quad the device copies one to one is only
  /// checked, not cut: SDL cuts such a copy for nothing, and the uncut quad
  /// keeps the same texels from frame to frame (so its scaled copy is kept).
  bool Cut(RenderVertex v[4], Vec2 textureSize) const;

  /// Queues a textured (or, with a null texture, flat) quad: `local` is a
  /// rectangle in the units of `localToCanvas`, `uv` a 0..1 rectangle of the
  /// texture whose top edge goes to the rect's top (larger local y).
  void DrawQuad(const Texture* texture, const Affine2& localToCanvas, Rect local, Rect uv, Color color);
  /// Queues a quad from four canvas corners (top-left, top-right,
  /// bottom-right, bottom-left) and a 0..1 uv rectangle.
  void DrawQuadCanvas(const Texture* texture, const Vec2 corners[4], Rect uv, Color color);
  /// Queues indexed triangles in canvas pixels.
  void DrawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
  /// Sends what is queued to the device.
  void Flush();
  /// Device calls made so far by this context (for benchmarks and tests).
  int drawCalls() const { return drawCalls_; }

 private:
  RenderDevice& device_;
  Affine2 worldToCanvas_;
  Rect viewBounds_;
  const Camera* camera_;
  Rect canvasClip_{};
  bool hasCanvasClip_ = false;
  const Texture* batchTexture_ = nullptr;
  std::vector<RenderVertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

/// Overlap of two world rectangles (touching edges count as overlapping).
inline bool RectsOverlap(Rect a, Rect b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
/// True for a quad (canvas corners top-left, top-right, bottom-right,
/// bottom-left of its texture) whose texture is turned a quarter and
/// mirrored. SDL's software renderer turns a pair of triangles sharing two
/// vertices into a blit and gets exactly this case wrong, so such quads must
/// be sent as two triangles with vertices of their own.
bool IsTransposedQuad(const Vec2 corners[4]);
/// Cuts an upright quad (corners top-left, top-right, bottom-right,
/// bottom-left of its texture, in canvas pixels, any mirroring or quarter
/// turn) to `clip`, moving its texture coordinates with its corners so what
/// remains looks as before. SDL's software renderer scales the whole
/// rectangle of a quad that sticks out of the target, however little of it
/// shows. False when nothing of the quad is inside; quads at other angles are
/// left as they are (true).
/// With the texture's size, a cut-off sliver keeps at least one texel.
bool ClipQuad(RenderVertex v[4], Rect clip, Vec2 textureSize = {});
/// A texture's size in texels; zero for none.
Vec2 TextureSize(const Texture* texture);
/// The axis-aligned bounds of `count` points (at least one), in their own units.
Rect PointBounds(const Vec2* points, int count);
/// The axis-aligned bounds of a rectangle mapped through `m`.
Rect TransformRect(const Affine2& m, Rect r);

}  // namespace engine
