/*
 * Turns anchors, pivot, anchored position and size into a local rectangle and a map to the canvas.
 * LayoutOf starts from the root layout and places each object on the way down from the topmost
 * canvas object, so a query on one element also rewrites the Transform positions of the
 * RectTransforms above it. Place trades positions with the Transform in both directions, with
 * writtenLocal_ and anchoredSet_ deciding which side wins. Layout runs with y up; corner, bounds
 * and centre queries flip y at the end.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// The y-up canvas point as a y-down canvas point (and back: the map is its own inverse).
Vec2 FlipY(Vec2 p) { return {p.x, CanvasSize().y - p.y}; }

// Climbs to the root instead of stopping at the first canvas, so a nested canvas is laid out like
// an ordinary child of the outermost one. The object itself counts.
GameObject* TopmostCanvasObject(GameObject& go) {
  GameObject* top = nullptr;
  for (GameObject* g = &go; g; g = g->parent())
    if (g->GetComponent<Canvas>()) top = g;
  return top;
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
  Vec3 lp = transform().localPosition();
  if (!anchoredSet_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)) {
    // Moved through the Transform since the last layout: place it again to read the new value.
    UiLayout unused;
    // Place, run for this element inside LayoutOf, updates anchoredPosition_. Off a canvas nothing
    // is placed and the stored value is returned.
    LayoutOf(gameObject(), unused);
  }
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  // Makes the next Place prefer this value over a position written to the Transform. Until then
  // the Transform keeps its old position.
  anchoredSet_ = true;
}

Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner while the upper-right one stays. With pivot 0.5, width 100 and
// position 0, changing the minimum from -50 to -30 gives width 80 and position 10, so the right
// edge remains at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  Vec2 a = anchoredPosition();
  sizeDelta_ -= offset;
  SetAnchoredPosition({a.x + offset.x * (1 - pivot_.x), a.y + offset.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  Vec2 a = anchoredPosition();
  sizeDelta_ += offset;
  SetAnchoredPosition({a.x + offset.x * pivot_.x, a.y + offset.y * pivot_.y});
}

// Solves size = parent size * anchor span + sizeDelta for sizeDelta. A 720-wide parent with
// anchors 0..1 and a wanted width of 600 gives -120. If the parent is not on a canvas, LayoutOf
// leaves the root layout in place as the reference.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  UiLayout parent = Canvas::RootLayout();
  if (GameObject* p = gameObject().parent()) LayoutOf(*p, parent);
  float parentSize = axis == 0 ? parent.rect.w : parent.rect.h;
  float span = axis == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  (axis == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSize * span;
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  SetAnchoredPosition(anchoredPosition);
}

UiLayout RectTransform::Place(const UiLayout& parent) {
  Vec2 psize{parent.rect.w, parent.rect.h};
  Vec2 pmin{parent.rect.x, parent.rect.y};
  Vec2 amin{pmin.x + anchorMin_.x * psize.x, pmin.y + anchorMin_.y * psize.y};
  Vec2 amax{pmin.x + anchorMax_.x * psize.x, pmin.y + anchorMax_.y * psize.y};
  Vec2 size{amax.x - amin.x + sizeDelta_.x, amax.y - amin.y + sizeDelta_.y};
  // The reference point lies between the anchors at the pivot's fraction, in the parent's local
  // space. A parent spanning -360..360 with anchors 0..1 and pivot 0.25 gives -180.
  Vec2 ref{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};

  Transform& t = transform();
  Vec3 lp = t.localPosition();
  // A Transform position that differs from the last one written is taken as a move by game code
  // and converted back to an anchored position, unless a setter has run since.
  if (!anchoredSet_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)) anchoredPosition_ = lp.xy() - ref;
  anchoredSet_ = false;
  Vec2 pos = ref + anchoredPosition_;
  t.SetLocalPosition({pos.x, pos.y, lp.z});
  // Must match what was just written, or the next call would mistake this placement for an outside
  // move.
  writtenLocal_ = pos;

  Vec3 s = t.localScale();
  UiLayout out;
  // The pivot is the local origin: pivot (0, 1) with size 200 x 50 gives x 0, y -50. Rotation and
  // scale therefore act about the pivot.
  out.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  out.toCanvas = parent.toCanvas * Affine2::TRS(pos, t.localRotation(), {s.x, s.y});
  return out;
}

UiLayout RectTransform::ChildLayout(GameObject& child, const UiLayout& parent) {
  if (auto* rt = child.GetComponent<RectTransform>()) return rt->Place(parent);
  // A plain object inside a canvas: a group that keeps its parent's rectangle.
  const Transform& t = child.transform();
  Vec3 s = t.localScale();
  UiLayout out;
  out.rect = parent.rect;
  out.toCanvas = parent.toCanvas * Affine2::TRS(t.localPosition().xy(), t.localRotation(), {s.x, s.y});
  return out;
}

// Collects the chain upward, then lays it out downward because each step needs its parent's
// result. The canvas object itself gets the root layout, not its own RectTransform's placement.
// `out` is untouched on failure.
bool RectTransform::LayoutOf(GameObject& go, UiLayout& out) {
  GameObject* top = TopmostCanvasObject(go);
  if (!top) return false;
  std::vector<GameObject*> chain;
  for (GameObject* g = &go; g != top; g = g->parent()) chain.push_back(g);
  UiLayout layout = Canvas::RootLayout();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = ChildLayout(**it, layout);
  out = layout;
  return true;
}

Rect RectTransform::rect() {
  UiLayout l;
  if (LayoutOf(gameObject(), l)) return l.rect;
  // Without a canvas there is no parent size to resolve the anchors against, so the size is
  // sizeDelta alone.
  return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
}

Canvas* RectTransform::canvas() const {
  GameObject* top = TopmostCanvasObject(gameObject());
  return top ? top->GetComponent<Canvas>() : nullptr;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) {
  UiLayout l;
  if (!LayoutOf(gameObject(), l)) l.rect = rect();
  const Rect& r = l.rect;
  Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = FlipY(l.toCanvas.Apply(local[i]));
}

Rect RectTransform::CanvasRect() {
  Vec2 c[4];
  GetWorldCorners(c);
  return PointBounds(c, 4);
}

Vec2 RectTransform::ScreenCenter() {
  UiLayout l;
  if (!LayoutOf(gameObject(), l)) l.rect = rect();
  Vec2 centre{l.rect.x + l.rect.w * 0.5f, l.rect.y + l.rect.h * 0.5f};
  return CanvasToWindow(FlipY(l.toCanvas.Apply(centre)));
}

bool RectTransform::ScreenPointToLocal(Vec2 windowPixel, Vec2& local) {
  UiLayout l;
  if (!LayoutOf(gameObject(), l)) return false;
  // A zero scale here or on an ancestor collapses the map, which then has no inverse.
  if (std::fabs(l.toCanvas.Determinant()) < 1e-12f) return false;
  local = l.toCanvas.Inverse().Apply(FlipY(WindowToCanvas(windowPixel)));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 windowPixel) {
  Vec2 local;
  return ScreenPointToLocal(windowPixel, local) && rect().Contains(local);
}

bool ScreenCenterOf(GameObject& go, Vec2& windowPixel) {
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) rt = go.GetComponentInChildren<RectTransform>(true);
  if (!rt || !rt->canvas()) return false;
  windowPixel = rt->ScreenCenter();
  return true;
}

bool ScreenCenterOfPath(const std::string& path, Vec2& windowPixel) {
  Engine* e = Engine::TryGet();
  if (!e) return false;
  GameObject* go = e->scenes().FindByPath(path);
  return go && ScreenCenterOf(*go, windowPixel);
}

}  // namespace engine::ui
