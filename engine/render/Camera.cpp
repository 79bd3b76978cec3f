/*
 * Keeps a list of the enabled cameras and converts between world units and canvas pixels. The
 * conversions all start from PixelRect, the viewport in pixels, which gives the aspect, the view
 * size and the matrix. Nothing is cached, so a changed viewport, target or transform counts from
 * the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Holds plain pointers without owning them, so a camera has to leave the list before it dies.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
// The canvas a camera without a target draws on; the default canvas when no
// device is open (logic tests).
Vec2 CanvasSize() {
  if (auto* dev = RenderDevice::Current()) return {float(dev->width()), float(dev->height())};
  return {720, 1280};
}
}  // namespace

// Covers a camera destroyed without a prior OnDisable; unregistering twice does no harm.
Camera::~Camera() { Unregister(); }

void Camera::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->IsActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

// Clamps the edges, not the size: on a canvas 720 wide, x -0.25 with w 0.5 runs from 0 to 0.25 and
// gives 180 pixels. A viewport wholly outside comes out empty.
Rect Camera::PixelRect() const {
  Vec2 size = targetTexture ? Vec2{float(targetTexture->width()), float(targetTexture->height())} : CanvasSize();
  float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  float x1 = Clamp01(rect.x + rect.w), y1 = Clamp01(rect.y + rect.h);
  return {x0 * size.x, y0 * size.y, std::max(0.f, x1 - x0) * size.x, std::max(0.f, y1 - y0) * size.y};
}

float Camera::aspect() const {
  Rect p = PixelRect();
  return p.h > 0 ? p.w / p.h : 1.f;
}

Vec2 Camera::ViewSize() const {
  float h = 2.f * orthographicSize;
  return {h * aspect(), h};
}

Rect Camera::ViewBounds() const {
  Vec2 v = ViewSize();
  Affine2 camToWorld = Affine2::TRS(transform().position().xy(), transform().rotation(), {1, 1});
  return TransformRect(camToWorld, {-v.x * 0.5f, -v.y * 0.5f, v.x, v.y});
}

Affine2 Camera::WorldToCanvasMatrix() const {
  Rect p = PixelRect();
  // With a height of 1280 and orthographicSize 5 a unit is 128 pixels, so a point one unit above
  // the centre lands at y 512 rather than 640.
  float ppu = orthographicSize > 0 ? p.h / (2.f * orthographicSize) : 1.f;
  // Camera space (world units, y up, centred) to pixels (y down) ...
  Affine2 toPixels{ppu, 0, 0, -ppu, p.x + p.w * 0.5f, p.y + p.h * 0.5f};
  // ... after world to camera space (the camera's scale plays no part).
  Affine2 worldToCam = Affine2::TRS(transform().position().xy(), transform().rotation(), {1, 1}).Inverse();
  return toPixels * worldToCam;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToCanvasMatrix().Apply(world); }

Vec2 Camera::ScreenToWorldPoint(Vec2 canvas) const { return WorldToCanvasMatrix().Inverse().Apply(canvas); }

bool Camera::ContainsScreenPoint(Vec2 canvas) const { return PixelRect().Contains(canvas); }

}  // namespace engine
