/*
 * Moves its object, usually a camera, toward an aim point while keeping it inside optional bounds.
 * LateUpdate takes the aim from AimPoint, confines it, eases toward it with SmoothDamp and
 * confines the result again. velocity_ carries the easing from frame to frame until SnapToTarget
 * clears it, and a look-ahead point serves for one LateUpdate only.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Counts the edges crossed by a ray from `p` toward +x; an odd count means inside. The first test
// skips horizontal edges, so the division never meets a zero height.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  // Two equal points make an edge of zero length, which yields `a` instead of a division by zero.
  float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.f;
  return a + ab * t;
}

// A critically damped spring toward `target` that arrives in about
// `smoothTime` seconds without overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Needs a smoothTime above zero, which LateUpdate checks.
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  // Approximates e^-x. With smoothTime 0.5 and dt 0.1, x is 0.4 and decay about 0.67; from rest at
  // 0 toward 10 the first step reaches about 0.62.
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never pass the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// A view wider than the range is centred on it. Otherwise the centre stays half a view from each
// end: 0 to 20 with half 4 allows 4 to 16.
float ClampAxis(float c, float lo, float hi, float half) {
  if (2.f * half >= hi - lo) return (lo + hi) * 0.5f;
  return Clamp(c, lo + half, hi - half);
}

}  // namespace

void FollowCamera::SetTarget(Transform* target) { target_ = target ? &target->gameObject() : nullptr; }

Transform* FollowCamera::target() const { return target_ ? &target_->transform() : nullptr; }

// Overrides the target for the next LateUpdate, which clears it, so a lasting look-ahead has to be
// set every frame.
void FollowCamera::SetLookAhead(Vec2 world) {
  hasLookAhead_ = true;
  lookAhead_ = world;
}

void FollowCamera::SetBounds(std::vector<Vec2> polygon) {
  // Fewer than three points enclose nothing and switch the confinement off.
  bounds_ = polygon.size() >= 3 ? std::move(polygon) : std::vector<Vec2>{};
  boundsIsBox_ = false;
  boundsBox_ = {};
  if (bounds_.empty()) return;
  float x0 = bounds_[0].x, x1 = x0, y0 = bounds_[0].y, y1 = y0;
  float area2 = 0;
  bool axisAligned = true;
  for (size_t i = 0; i < bounds_.size(); ++i) {
    Vec2 a = bounds_[i], b = bounds_[(i + 1) % bounds_.size()];
    x0 = std::min(x0, a.x);
    x1 = std::max(x1, a.x);
    y0 = std::min(y0, a.y);
    y1 = std::max(y1, a.y);
    // Sums to twice the signed area; the sign depends on the winding, hence the fabs below.
    area2 += Vec2::Cross(a, b);
    if (std::fabs(a.x - b.x) > 1e-4f && std::fabs(a.y - b.y) > 1e-4f) axisAligned = false;
  }
  boundsBox_ = {x0, y0, x1 - x0, y1 - y0};
  // Axis-aligned edges enclosing the whole box: a rectangle (extra points
  // along its edges allowed).
  float boxArea = boundsBox_.w * boundsBox_.h;
  // The area tells a rectangle from other axis-aligned shapes: an L that lacks a 5 by 5 corner of
  // a 10 by 10 box covers 75, not 100.
  boundsIsBox_ = axisAligned && std::fabs(std::fabs(area2) * 0.5f - boxArea) <= 1e-3f * std::max(1.f, boxArea);
}

Vec2 FollowCamera::HalfView() const {
  if (auto* cam = gameObject().GetComponent<Camera>()) return cam->ViewSize() * 0.5f;
  return {};
}

Vec2 FollowCamera::Confine(Vec2 c) const {
  if (bounds_.empty()) return c;
  Vec2 half = HalfView();
  const Rect& b = boundsBox_;
  c.x = ClampAxis(c.x, b.x, b.x + b.w, half.x);
  c.y = ClampAxis(c.y, b.y, b.y + b.h, half.y);
  // In a box the clamps above are enough. For other shapes only the centre is tested, and one
  // outside moves to the nearest point on an edge.
  if (boundsIsBox_ || InsidePolygon(bounds_, c)) return c;
  Vec2 best = bounds_[0];
  float bestD = 1e30f;
  for (size_t i = 0; i < bounds_.size(); ++i) {
    Vec2 q = ClosestOnSegment(bounds_[i], bounds_[(i + 1) % bounds_.size()], c);
    float d = (q - c).SqrLength();
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

Vec2 FollowCamera::AimPoint() const {
  if (hasLookAhead_) return lookAhead_;
  if (Transform* t = target()) return t->position().xy() + followOffset;
  return transform().position().xy();
}

// Leaves a pending look-ahead set, so the next LateUpdate still aims at it.
void FollowCamera::SnapToTarget() {
  Vec3 p = transform().position();
  Vec2 aim = Confine(AimPoint());
  transform().SetPosition({aim.x, aim.y, p.z});
  velocity_ = {};
}

void FollowCamera::LateUpdate() {
  Vec3 p = transform().position();
  Vec2 aim = Confine(AimPoint());
  // Cleared before the early return below, so a frame without elapsed time uses it up too.
  hasLookAhead_ = false;
  Vec2 next = aim;
  float dt = EngineTime().deltaTime;
  if (smoothTime > 0) {
    if (dt <= 0) return;
    next = {SmoothDamp(p.x, aim.x, velocity_.x, smoothTime, dt), SmoothDamp(p.y, aim.y, velocity_.y, smoothTime, dt)};
    // Even between two allowed points the eased path can cut across a notch in the polygon.
    next = Confine(next);
  }
  transform().SetPosition({next.x, next.y, p.z});
}

}  // namespace engine
