/*
 * Scrolls a content rectangle under a view by dragging, leftover speed and springs. UpdateBounds
 * measures both rectangles in the view's local space, and CalculateOffset works from those stored
 * bounds, so they must be refreshed before an offset is asked for. OnBeginDrag records where
 * pointer and content started and OnDrag positions the content from that. LateUpdate samples the
 * speed during a drag, applies spring or inertia after it, and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a spring pulls back content dragged `overStretching` units past
// its edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = std::fabs(overStretching);
  // The result approaches viewSize but never exceeds it. A view of 500 dragged 100 past its edge
  // gives (1 - 1 / 1.11) * 500, about 49.5.
  return (1 - 1 / ((s * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` (the editor engine's SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // If the step passed the target, land on it exactly with zero velocity instead of swinging back.
  // This divides by dt, so callers must pass dt > 0.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / dt;
  }
  return output;
}

// Zero without an engine, which makes LateUpdate skip movement.
float UnscaledDelta() {
  Engine* e = Engine::TryGet();
  return e ? e->time().unscaledDeltaTime : 0.f;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  // Cleared first, so an early return leaves empty bounds rather than stale ones.
  viewBounds_ = contentBounds_ = {};
  if (!view) return;
  UiLayout vl;
  if (!RectTransform::LayoutOf(view->gameObject(), vl)) return;
  viewBounds_ = {{vl.rect.x, vl.rect.y}, {vl.rect.x + vl.rect.w, vl.rect.y + vl.rect.h}};
  if (!c) return;
  UiLayout cl;
  if (!RectTransform::LayoutOf(c->gameObject(), cl) || std::fabs(vl.toCanvas.Determinant()) < 1e-12f) return;
  // The content's corners in the viewport's own space.
  Affine2 toView = vl.toCanvas.Inverse() * cl.toCanvas;
  const Rect& r = cl.rect;
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  Vec2 mn = toView.Apply(corners[0]), mx = mn;
  for (auto& p : corners) {
    Vec2 q = toView.Apply(p);
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  // Content smaller than the view behaves as if it filled the view, placed by its pivot.
  Vec2 size = mx - mn, centre = (mn + mx) * 0.5f;
  Vec2 excess = viewBounds_.size() - size;
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a)
    if (At(excess, a) > 0) {
      // Keeps the pivot's edge in place while the bounds grow. For a view 400 high and content 100
      // high with pivot y 1, the centre drops by 300 * 0.5 = 150 and the top edge stays where it
      // was.
      At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
      At(size, a) = At(viewBounds_.size(), a);
    }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// A gap between a content edge and the matching view edge gives the move that closes it. For a
// view 0..300 and content 0..900, a delta of 40 opens a gap of 40 on the left, so the offset is
// -40. Differences within 0.001 count as rounding, and a disabled axis gives 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal) {
    float maxOffset = viewBounds_.max.x - mx.x;
    float minOffset = viewBounds_.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = viewBounds_.max.y - mx.y;
    float minOffset = viewBounds_.min.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    // The stored bounds describe the old position until this runs; LateUpdate compares them later
    // in the same frame.
    UpdateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float hidden = At(contentBounds_.size(), a) - At(viewBounds_.size(), a);
    // Content that does not exceed the view has no scroll range to divide by, so the answer is one
    // end or the other. Otherwise a view 0..300 over content -150..750 hides 600 and gives 150 /
    // 600 = 0.25.
    if (hidden <= 0.001f)
      At(out, a) = At(viewBounds_.min, a) > At(contentBounds_.min, a) ? 1.f : 0.f;
    else
      At(out, a) = (At(viewBounds_.min, a) - At(contentBounds_.min, a)) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalizedPosition(0, v.x);
  SetNormalizedPosition(1, v.y);
}

// Inverse of normalizedPosition: finds where the content's lower edge must lie and shifts the
// anchored position by the difference. With 600 hidden, value 0.5 puts that edge 300 below the
// view's. It writes the position directly, so it also works on an axis closed to dragging. Shifts
// up to 0.01 are ignored and leave the speed alone.
void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  float contentMin = At(viewBounds_.min, axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  float target = At(pos, axis) + contentMin - At(contentBounds_.min, axis);
  if (std::fabs(At(pos, axis) - target) > 0.01f) {
    At(pos, axis) = target;
    c->SetAnchoredPosition(pos);
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = ViewRect();
  if (!content || !view) return;
  UpdateBounds();
  // Measured in the view's space, which stays still while the content moves. On failure dragging_
  // stays false, so OnDrag and OnEndDrag ignore the gesture.
  if (!view->ScreenPointToLocal(e.position, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
  onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = ViewRect();
  if (!dragging_ || !content || !view) return;
  Vec2 local;
  if (!view->ScreenPointToLocal(e.position, local)) return;
  UpdateBounds();
  // Computed from the drag's start rather than added up per event, so corrections at the edge do
  // not accumulate.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content on its edge; this lets part of the overshoot back.
    // Dragged 100 too far in a view of 500, the content shows about 49.5 past the edge. Clamped
    // skips this and stays on the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke(e);
}

void ScrollRect::OnDisable() {
  // A drag cut off here does not invoke onEndDrag, because OnEndDrag returns early once the flag
  // is clear.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float dt = UnscaledDelta();
  // A zero delta asks how far the content is out of bounds right now.
  Vec2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float speed = At(velocity_, a);
          float from = At(c->anchoredPosition(), a);
          At(position, a) = SmoothDamp(from, from + At(offset, a), speed, elasticity, dt);
          // Speeds below 1 unit per second are dropped so the motion comes to rest.
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, a) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
          // of 1000 is 135 after one second however many frames that took.
          At(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
          At(position, a) += At(velocity_, a) * dt;
        } else {
          At(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      // prevPosition_ still holds the previous recorded position because it is updated further
      // down; moving that update above this line would make the speed zero.
      Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      // Smooths out jerky pointer input: a 0.02 s frame takes over 20% of the new speed, and
      // frames of 0.1 s or longer take all of it.
      velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
    }
  }
  Vec2 now = c->anchoredPosition();
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || now != prevPosition_) {
    bool first = !hasPrev_;
    hasPrev_ = true;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = now;
    // The first pass only records a baseline, so listeners are not called for the initial layout.
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace engine::ui
