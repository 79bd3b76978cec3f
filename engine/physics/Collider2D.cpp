/*
 * Ties a collider's lifetime to the physics system and answers questions about its shape. Awake
 * registers it and OnDestroy or the destructor unregisters it; while system_ is null, the calls
 * that go through it do nothing. OverlapPoint and bounds build fresh shapes from the current
 * transform, so they see field changes before the next step. IsInWorld and IsTouching instead
 * depend on what the physics system last set up.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : link_(std::make_unique<FixtureLink>()) { link_->collider = this; }

Collider2D::~Collider2D() {
  // Normally gone already through OnDestroy; this covers objects freed without it.
  if (system_) system_->Unregister(*this, false);
  link_->collider = nullptr;
}

void Collider2D::Awake() {
  if (auto* s = PhysicsSystem::Get()) s->Register(*this);
}

void Collider2D::OnDestroy() {
  if (system_) system_->Unregister(*this, true);
}

void Collider2D::OnTransformParentChanged() {
  if (system_) system_->MarkHierarchyChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

void Collider2D::BuildShapes(const Affine2& localToFrame, std::vector<ColliderShape>& out) const {
  BuildOwnShapes(localToFrame, out);
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  std::vector<ColliderShape> shapes;
  BuildShapes(transform().LocalToWorld(), shapes);
  bool insideLoops = false;  // even-odd over all outlines: holes cancel their ground
  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Circle:
        if ((p - s.center).SqrLength() <= s.radius * s.radius) return true;
        break;
      case ColliderShape::Kind::Polygon: {
        bool in = true;
        // Corners may run either way round, since a mirroring scale flips them; the sign keeps
        // outside distances positive in both cases.
        float sign = geometry::SignedArea(s.points) >= 0 ? 1.f : -1.f;
        for (size_t i = 0, n = s.points.size(); i < n && in; ++i) {
          Vec2 a = s.points[i], b = s.points[(i + 1) % n];
          Vec2 e = b - a;
          float len = e.Length();
          // An edge without length has no direction to measure from, and dividing by it would
          // spoil the distance.
          if (len <= 0) continue;
          // Distance of p outside the edge, positive outside.
          float outside = -sign * Vec2::Cross(e, p - a) / len;
          // A point beyond an edge still counts while it is within the rounding radius.
          if (outside > s.radius) in = false;
        }
        if (in) return true;
        break;
      }
      case ColliderShape::Kind::Loop:
        // Loops can't return early as the other kinds do: a later hole may flip the answer back.
        if (geometry::InsideOutline(s.points, p)) insideLoops = !insideLoops;
        break;
    }
  }
  return insideLoops;
}

Bounds2D Collider2D::bounds() const {
  std::vector<ColliderShape> shapes;
  BuildShapes(transform().LocalToWorld(), shapes);
  // The box starts inside out so that the first point sets all four sides. With no shapes it would
  // stay that way, hence the separate return below.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  auto grow = [&](Vec2 p, float r) {
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
  };
  for (const ColliderShape& s : shapes) {
    if (s.kind == ColliderShape::Kind::Circle)
      grow(s.center, s.radius);
    else
      for (const Vec2& p : s.points) grow(p, s.kind == ColliderShape::Kind::Polygon ? s.radius : 0.f);
  }
  if (shapes.empty()) {
    Vec2 at = transform().position().xy();
    return {at, at};
  }
  return {lo, hi};
}

bool Collider2D::IsInWorld() const { return !fixtures_.empty() && fixtureBody_ && fixtureBody_->IsEnabled(); }

bool Collider2D::IsTouching(const Collider2D& other) const { return system_ && system_->IsTouching(*this, other); }

}  // namespace engine
