/*
 * Flattens the canvases into a stream of graphics in drawing order. CanvasesInDrawOrder gathers
 * and sorts the root canvases; WalkCanvas then descends one of them through Visit, which hands
 * enabled graphics to the callback with the alpha, clip and raycast flag gathered on the way down.
 * That state is passed by value, so what one branch adds does not reach its siblings.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct WalkState {
  float alpha = 1;
  bool hasClip = false;
  Rect clip;
  bool blocks = true;
};

void Visit(GameObject& go, const UiLayout& layout, WalkState state,
           const std::function<void(const GraphicVisit&)>& visit) {
  // Groups are folded in before the object's own graphics are visited, so a group also affects its
  // own object. Nested alphas of 0.5 and 0.5 arrive as 0.25, and an inner group cannot turn
  // blocking back on.
  for (auto& c : go.components())
    if (auto* group = ComponentCast<CanvasGroup>(c.get()); group && group->enabled() && !group->IsDestroyed()) {
      state.alpha *= Clamp01(group->alpha);
      if (!group->blocksRaycasts) state.blocks = false;
    }
  RectMask2D* mask = nullptr;
  for (auto& c : go.components())
    if (auto* m = ComponentCast<RectMask2D>(c.get()); m && m->enabled() && !m->IsDestroyed()) mask = m;
  bool hideOwn = false;
  if (auto* m = ComponentCast<Mask>(mask)) hideOwn = !m->showMaskGraphic;

  for (size_t i = 0; i < go.components().size(); ++i) {
    auto* g = ComponentCast<Graphic>(go.components()[i].get());
    if (!g || !g->enabled() || g->IsDestroyed()) continue;
    visit(GraphicVisit{*g, layout, state.alpha, state.hasClip ? &state.clip : nullptr, !hideOwn, state.blocks});
  }
  // Narrowed only after the object's own graphics were visited: they keep the outer clip, the
  // children get the intersection.
  if (mask) {
    Rect own = TransformRect(layout.toCanvas, layout.rect);
    state.clip = state.hasClip ? Intersect(state.clip, own) : own;
    state.hasClip = true;
  }
  for (size_t i = 0; i < go.children().size(); ++i) {
    GameObject& child = *go.children()[i];
    if (!child.activeSelf() || child.IsDestroyed()) continue;
    Visit(child, RectTransform::ChildLayout(child, layout), state, visit);
  }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  Engine* e = Engine::TryGet();
  if (!e) return out;
  e->scenes().ForEachRoot([&](GameObject& root) {
    if (!root.activeSelf() || root.IsDestroyed()) return;
    for (Canvas* c : root.GetComponentsInChildren<Canvas>())
      if (c->enabled() && c->isRootCanvas()) out.push_back(c);
  });
  // The sort must be stable: canvases with equal sortingOrder keep the scene and hierarchy order
  // they were collected in.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void WalkCanvas(Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit) {
  GameObject& go = canvas.gameObject();
  if (!go.activeInHierarchy() || go.IsDestroyed() || !canvas.enabled()) return;
  Visit(go, Canvas::RootLayout(), WalkState{}, visit);
}

}  // namespace engine::ui
