/*
 * Turns the scene into one finished picture. Render only decides whether to call Draw, which
 * gathers the active renderers once and lets each usable camera cull and sort that shared list for
 * itself; overlays come last. visible_ points into items_, so items_ must stay unchanged from
 * Collect until the last camera is done.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Depth first, a parent before its children; inactive subtrees are skipped.
template <class F>
void VisitActive(GameObject& go, F& f) {
  if (!go.activeSelf()) return;
  f(go);
  for (auto& child : go.children()) VisitActive(*child, f);
}
}  // namespace

int RenderSystem::AddOverlay(int order, std::function<void(RenderDevice&)> draw) {
  int id = nextOverlayId_++;
  // Finds the first overlay with a greater order, so equal orders keep the order they were added:
  // with orders 0, 5, 9, a new 5 goes in just before the 9.
  auto at =
      std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const Overlay& e) { return o < e.order; });
  overlays_.insert(at, Overlay{id, order, std::move(draw)});
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

void RenderSystem::Collect() {
  items_.clear();
  // Numbers the collected renderers in visiting order; it is the last sort key, and being unique
  // it leaves no ties for std::sort.
  int tree = 0;
  auto visit = [&](GameObject& go) {
    for (auto& c : go.components()) {
      auto* r = ComponentCast<Renderer2D>(c.get());
      if (!r || !r->enabled() || r->IsDestroyed()) continue;
      items_.push_back({r, r->WorldBounds(), r->transform().position().z, r->sortingLayerIndex(), r->sortingOrder,
                        tree++, go.layer()});
    }
  };
  Engine::Get().scenes().ForEachRoot([&](GameObject& root) { VisitActive(root, visit); });
}

void RenderSystem::Render() {
  if (drawing_) {
    Draw();
    return;
  }
  // With drawing off the counters go to zero, so they don't repeat the last drawn frame's numbers.
  renderersDrawn_ = 0;
  drawCalls_ = 0;
}

void RenderSystem::Draw() {
  ++framesDrawn_;
  renderersDrawn_ = 0;
  drawCalls_ = 0;
  device_.SetTarget(nullptr);
  device_.SetClip(nullptr);
  device_.Clear(Color::Black());

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::allCameras())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  if (!cameras.empty()) {
    // Stable, so cameras of equal depth keep their order in the list.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
      bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
      if (ta != tb) return ta;
      return a->depth < b->depth;
    });
    Collect();
    for (Camera* c : cameras) DrawCamera(*c);
    device_.SetTarget(nullptr);
    device_.SetClip(nullptr);
  }

  // Copied: an overlay may add or remove overlays while drawing.
  std::vector<Overlay> overlays = overlays_;
  // Because this walks the copy, an overlay removed by an earlier one is still called this frame,
  // and one added now waits for the next.
  for (auto& o : overlays)
    if (o.draw) o.draw(device_);
  device_.FrameDone();
}

void RenderSystem::DrawCamera(Camera& camera) {
  Rect px = camera.PixelRect();
  // Leaves before the target or clip is touched, so there is nothing to put back.
  if (px.w <= 0 || px.h <= 0 || camera.orthographicSize <= 0) return;
  Texture* target = camera.targetTexture.get();
  device_.SetTarget(target);
  float fullW = target ? float(target->width()) : float(device_.width());
  float fullH = target ? float(target->height()) : float(device_.height());
  // A 640x720 view on a 1280x720 canvas is not full: its background is a filled rectangle and
  // drawing is clipped to it.
  bool full = px.x <= 0 && px.y <= 0 && px.w >= fullW && px.h >= fullH;
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    if (full)
      device_.Clear(camera.backgroundColor);
    else
      device_.FillRect(px, camera.backgroundColor);
  }
  if (!full) device_.SetClip(&px);

  Rect view = camera.ViewBounds();
  visible_.clear();
  for (const Item& it : items_) {
    // Layer 3 tests bit 3, so a mask of 8 lets only that layer through.
    if (!((camera.cullingMask >> unsigned(it.layer)) & 1u)) continue;
    if (it.bounds.w != 0 || it.bounds.h != 0) {
      if (!RectsOverlap(it.bounds, view)) continue;
    }
    visible_.push_back(&it);
  }
  std::sort(visible_.begin(), visible_.end(), [](const Item* a, const Item* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (a->z != b->z) return a->z > b->z;
    return a->treeIndex < b->treeIndex;
  });

  RenderContext ctx(device_, camera.WorldToCanvasMatrix(), view, &camera);
  if (clipQuads_) ctx.SetCanvasClip(px);
  for (const Item* it : visible_) it->renderer->Draw(ctx);
  // Must come before the draw calls are read and while this camera's clip and target are still
  // set.
  ctx.Flush();
  // A renderer seen by two cameras counts twice.
  renderersDrawn_ += int(visible_.size());
  drawCalls_ += ctx.drawCalls();

  if (!full) device_.SetClip(nullptr);
  if (target) device_.SetTarget(nullptr);
}

}  // namespace engine
