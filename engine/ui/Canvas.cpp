/*
 * Converts between window pixels and a canvas of fixed reference width whose height follows the
 * window's shape, and answers questions about parent canvases and groups.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"

namespace engine::ui {

Vec2 ScreenSize() {
  if (RenderDevice* dev = RenderDevice::Current(); dev && dev->width() > 0 && dev->height() > 0)
    return {float(dev->width()), float(dev->height())};
  return {720.f, 1280.f};
}

float CanvasScaleFactor() { return ScreenSize().x / kReferenceWidth; }

Vec2 CanvasSize() {
  Vec2 s = ScreenSize();
  // A 720x1280 window gives a height of 16/9 of the reference width.
  return {kReferenceWidth, s.y * kReferenceWidth / s.x};
}

Vec2 WindowToCanvas(Vec2 p) { return p / CanvasScaleFactor(); }
Vec2 CanvasToWindow(Vec2 p) { return p * CanvasScaleFactor(); }

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not count itself.
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

UiLayout Canvas::RootLayout() {
  Vec2 size = CanvasSize();
  UiLayout l;
  l.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  // Shifts the centred rect by half its size, putting its lower corner at (0, 0).
  l.toCanvas = Affine2::TRS({size.x * 0.5f, size.y * 0.5f}, 0, {1, 1});
  return l;
}

bool GroupsAllowInteraction(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->parent())
    for (auto* group : g->GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

}  // namespace engine::ui
