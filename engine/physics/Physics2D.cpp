/*
 * Answers ray, box-sweep and overlap queries against the Box2D world. Candidates come from Box2D's
 * bounding-box query or ray walk, QuerySees filters them by layer and trigger flag, and an exact
 * test decides the hit. A collider may own several fixtures, so hits are merged by the id in their
 * FixtureLink. The overlap queries go through PhysicsSystem::OverlapShape, which also counts the
 * inside of tile outlines; rays and box casts meet only the edges of those.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// The layer is read from the object itself, so a new layer counts before the next sync. With layer
// 3, a mask of 8 shifts down to 1 and passes; the layer must lie within 0 to 31.
bool QuerySees(const b2Fixture* f, uint32_t mask, bool includeTriggers) {
  FixtureLink* link = LinkOf(f);
  if (!link || !link->collider) return false;
  if (!includeTriggers && f->IsSensor()) return false;
  int layer = link->collider->gameObject().layer();
  return (mask >> layer) & 1u;
}

// RebuildFixtures adds a collider's rounding on top of Box2D's polygon skin, so taking the skin
// off leaves the rounding: skin plus 0.2 gives 0.2. Edges of a chain have no radius here.
float CoreRadius(const b2Shape& s) {
  switch (s.GetType()) {
    case b2Shape::e_circle:
      return s.m_radius;
    case b2Shape::e_polygon:
      return std::max(0.f, s.m_radius - b2_polygonRadius);
    default:
      return 0.f;
  }
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b, int childB,
                   const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, childA);
  in.proxyB.Set(&b, childB);
  in.transformA = xa;
  in.transformB = xb;
  // Distance is measured between the bare cores and the radii are compared by hand, which leaves
  // the skin out. Circles of 0.5 and 0.3 with centres 0.8 apart overlap, since the small tolerance
  // lets exact touching count.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance < CoreRadius(a) + CoreRadius(b) + 1e-5f;
}

namespace {

constexpr float kMaxQueryDistance = 1e5f;  // world units; "infinity" is clipped here

// An infinite length must not reach the end point: infinity times a zero direction component is
// NaN.
float Clip(float distance) { return std::min(std::max(distance, 0.f), kMaxQueryDistance); }

class FixtureCollector : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
  // Each fixture once (a chain reports one proxy per edge).
  void Unique() {
    // Address order serves only to bring equal pointers together; results are put in a stable
    // order later.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
  std::vector<b2Fixture*> found;
};

RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float maxDistance) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.transform = &c->transform();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  // A box cast may have length 0, which must not divide; otherwise 3 of 12 units gives 0.25.
  h.fraction = maxDistance > 0 ? distance / maxDistance : 0.f;
  return h;
}

// One hit per collider (the nearest), sorted by distance, ties by creation order.
struct HitList {
  struct Entry {
    uint64_t id;
    RaycastHit2D hit;
  };
  std::vector<Entry> entries;
  void Offer(uint64_t id, const RaycastHit2D& hit) {
    for (auto& e : entries)
      if (e.id == id) {
        // Several fixtures or chain edges of one collider share an entry, and only a nearer hit
        // replaces it.
        if (hit.distance < e.hit.distance) e.hit = hit;
        return;
      }
    entries.push_back({id, hit});
  }
  std::vector<RaycastHit2D> Sorted() {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.id < b.id;
    });
    std::vector<RaycastHit2D> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.hit);
    return out;
  }
};

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(LayerMask mask, float length) : mask_(mask), length_(length) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!QuerySees(f, mask_, Physics2D::queriesHitTriggers)) return -1.f;  // ignore, go on
    FixtureLink* link = LinkOf(f);
    hits.Offer(link->id, MakeHit(link->collider, FromB2(point), FromB2(normal), fraction * length_, length_));
    return 1.f;  // keep the whole ray: every collider is wanted
  }
  HitList hits;

 private:
  LayerMask mask_;
  float length_;
};

Collider2D* First(const std::vector<Collider2D*>& all) { return all.empty() ? nullptr : all.front(); }

}  // namespace

std::vector<Collider2D*> PhysicsSystem::OverlapShape(const b2Shape& shape, const b2Transform& xf, Vec2 center,
                                                     LayerMask mask, bool includeTriggers) const {
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  FixtureCollector collect;
  world_->QueryAABB(&collect, box);
  collect.Unique();
  std::vector<std::pair<uint64_t, Collider2D*>> hits;
  auto add = [&](FixtureLink* link) {
    for (auto& h : hits)
      if (h.first == link->id) return;
    hits.push_back({link->id, link->collider});
  };
  for (b2Fixture* f : collect.found) {
    if (!QuerySees(f, mask, includeTriggers)) continue;
    const b2Shape& fs = *f->GetShape();
    const b2Transform& fx = f->GetBody()->GetTransform();
    int children = fs.GetChildCount();
    for (int child = 0; child < children; ++child) {
      // QueryAABB matched a chain if any of its edges came near, so each edge is checked by its
      // own box before the costlier distance test.
      if (children > 1) {
        b2AABB cb;
        fs.ComputeAABB(&cb, fx, child);
        if (!b2TestOverlap(cb, box)) continue;
      }
      if (ShapesOverlap(fs, child, fx, shape, 0, xf)) {
        add(LinkOf(f));
        break;
      }
    }
  }
  // Inside an outline: ground merged from tiles is solid, not just its edge.
  for (Collider2D* c : outlineColliders_) {
    // One fixture can speak for all, as RebuildFixtures gives them the same link and sensor flag.
    if (c->fixtures_.empty() || !QuerySees(c->fixtures_.front(), mask, includeTriggers)) continue;
    bool inside = false;
    for (b2Fixture* f : c->fixtures_) {
      if (f->GetType() != b2Shape::e_chain) continue;
      auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
      b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), ToB2(center));
      bool in = false;
      // Counts the edges to the right of the point: an odd number means inside. In a square from 0
      // to 2, point (1, 1) has only the edge at x = 2 on its right. The loop's repeated first
      // vertex adds a zero-length edge that never flips anything.
      for (int i = 0, j = chain->m_count - 1; i < chain->m_count; j = i++) {
        const b2Vec2& a = chain->m_vertices[i];
        const b2Vec2& b = chain->m_vertices[j];
        if ((a.y > local.y) != (b.y > local.y) && local.x < (b.x - a.x) * (local.y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      // A point in a hole lies within both the outer loop and the hole's loop, so the second flip
      // makes it outside again.
      if (in) inside = !inside;
    }
    if (inside) add(c->link_.get());
  }
  std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  PhysicsSystem* sys = PhysicsSystem::Get();
  Vec2 dir = direction.Normalized();
  distance = Clip(distance);
  // Box2D asserts on a ray of no length, so a zero direction or distance ends here.
  if (!sys || dir == Vec2{} || distance <= 0) return {};
  RayCollector collect(mask, distance);
  sys->world().RayCast(&collect, ToB2(origin), ToB2(origin + dir * distance));
  return collect.hits.Sorted();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  auto all = RaycastAll(origin, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance,
                                                LayerMask mask) {
  PhysicsSystem* sys = PhysicsSystem::Get();
  Vec2 dir = direction.Normalized();
  distance = Clip(distance);
  // Unlike a ray, a sweep of length 0 goes on and reports what the box already overlaps.
  if (!sys || dir == Vec2{}) return {};
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  if (hx < 1e-4f || hy < 1e-4f) return {};
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  b2Transform start(ToB2(center), b2Rot(angleDeg * kDeg2Rad));
  b2Vec2 travel = ToB2(dir * distance);

  // The box moves straight without turning, so the bounds at both ends joined together cover the
  // whole path.
  b2AABB from, to, swept;
  box.ComputeAABB(&from, start, 0);
  to.lowerBound = from.lowerBound + travel;
  to.upperBound = from.upperBound + travel;
  swept.Combine(from, to);
  FixtureCollector collect;
  sys->world().QueryAABB(&collect, swept);
  collect.Unique();

  HitList hits;
  for (b2Fixture* f : collect.found) {
    if (!QuerySees(f, mask, queriesHitTriggers)) continue;
    FixtureLink* link = LinkOf(f);
    const b2Shape& fs = *f->GetShape();
    const b2Transform& fx = f->GetBody()->GetTransform();
    for (int child = 0; child < fs.GetChildCount(); ++child) {
      if (fs.GetChildCount() > 1) {
        b2AABB cb;
        fs.ComputeAABB(&cb, fx, child);
        if (!b2TestOverlap(cb, swept)) continue;
      }
      // b2ShapeCast reports no hit for shapes that overlap at the start, so b2Distance supplies
      // the point and the normal is simply set against the sweep.
      if (ShapesOverlap(fs, child, fx, box, 0, start)) {
        // Already touching where the sweep begins.
        b2DistanceInput in;
        in.proxyA.Set(&fs, child);
        in.proxyB.Set(&box, 0);
        in.transformA = fx;
        in.transformB = start;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        hits.Offer(link->id, MakeHit(link->collider, FromB2(out.pointA), -dir, 0.f, distance));
        continue;
      }
      b2ShapeCastInput in;
      in.proxyA.Set(&fs, child);
      in.proxyB.Set(&box, 0);
      in.transformA = fx;
      in.transformB = start;
      in.translationB = travel;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in)) continue;
      Vec2 normal = FromB2(out.normal).Normalized();
      if (Vec2::Dot(normal, dir) > 0) normal = -normal;  // facing the sweep
      // lambda is the part of the travel done at contact: 0.3 of 10 units gives distance 3.
      hits.Offer(link->id, MakeHit(link->collider, FromB2(out.point), normal, out.lambda * distance, distance));
    }
  }
  return hits.Sorted();
}

RaycastHit2D Physics2D::BoxCast(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance,
                                LayerMask mask) {
  auto all = BoxCastAll(center, size, angleDeg, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, LayerMask mask) {
  PhysicsSystem* sys = PhysicsSystem::Get();
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  if (!sys || hx < 1e-4f || hy < 1e-4f) return {};
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  box.m_radius = 0;  // the box exactly, no skin
  return sys->OverlapShape(box, b2Transform(ToB2(center), b2Rot(angleDeg * kDeg2Rad)), center, mask,
                           queriesHitTriggers);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask) {
  return First(OverlapBoxAll(center, size, angleDeg, mask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  PhysicsSystem* sys = PhysicsSystem::Get();
  if (!sys) return {};
  b2CircleShape circle;
  // A negative radius counts as 0. With 0, as OverlapPointAll passes, the circle is a point tested
  // with ShapesOverlap's small tolerance.
  circle.m_radius = std::max(radius, 0.f);
  return sys->OverlapShape(circle, b2Transform(ToB2(center), b2Rot(0)), center, mask, queriesHitTriggers);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  return First(OverlapCircleAll(center, radius, mask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
  return OverlapCircleAll(point, 0.f, mask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) { return First(OverlapPointAll(point, mask)); }

Vec2 Physics2D::gravity() {
  PhysicsSystem* sys = PhysicsSystem::Get();
  // The same value the PhysicsSystem constructor gives a new world.
  return sys ? sys->gravity() : Vec2{0, -9.81f};
}

}  // namespace engine
