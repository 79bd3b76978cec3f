/*
 * Keeps a Box2D world in step with the scene and turns its contacts into component callbacks.
 * FixedStep resolves which body each collider belongs to, syncs bodies, then colliders, then
 * masses, steps the world, writes poses back and dispatches contacts last; SyncTransforms does
 * only the part before the step. Changes are found by comparing remembered poses and shape keys.
 * Box2D's callbacks queue ContactEvents, which become pair counts in pairs_ and then Enter, Stay
 * and Exit calls, so game code runs outside the step. Collider ids order the callbacks and overlap
 * results.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

// The newest system; an older one that dies later leaves it alone.
PhysicsSystem* gSystem = nullptr;

b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Scale and mirroring of a world map without its rotation: the shapes of a
// body's own object, seen from the body's frame.
Affine2 ScaleOf(const Affine2& m) {
  // The sign of a mirror goes on x, to agree with the rotation PoseOf reads. Scale (-2, 3) without
  // rotation has length 2 and determinant -6, so a is -2 and d is -6 / -2 = 3.
  float len = std::sqrt(m.a * m.a + m.b * m.b);
  float det = m.Determinant();
  Affine2 s;
  if (len < 1e-12f) {
    s.a = 0;
    s.d = std::sqrt(m.c * m.c + m.d * m.d);
    return s;
  }
  s.a = det >= 0 ? len : -len;
  s.d = det / s.a;
  return s;
}

// Local maps from just below `top` down to `t`, multiplied: where `t`'s local
// units sit in `top`'s local units. Built from local values only, so it does
// not change while the body moves.
Affine2 ChainBelow(const Transform& t, const Transform& top) {
  Affine2 m;
  for (const Transform* x = &t; x && x != &top; x = x->parent()) {
    Vec3 p = x->localPosition(), s = x->localScale();
    // Each parent is multiplied on the left. A collider at (1, 0) under a plain parent at (0, 2)
    // ends up at (1, 2); when t is top itself the map stays the identity.
    m = Affine2::TRS(p.xy(), x->localRotation(), {s.x, s.y}) * m;
  }
  return m;
}

float WorldZ(const Transform& t) {
  float z = 0;
  // Physics works in x and y only; WriteBack passes this sum back so the object keeps its depth.
  for (const Transform* x = &t; x; x = x->parent()) z += x->localPosition().z;
  return z;
}

bool KeysNear(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Rounding in recomputed maps should not rebuild fixtures: the tolerance is 0.00001 up to size
    // 1 and grows with the value, 0.002 at 200.
    double tol = 1e-5 * std::max({1.0, std::fabs(a[i]), std::fabs(b[i])});
    if (!(std::fabs(a[i] - b[i]) <= tol)) return false;
  }
  return true;
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* x = t.parent(); x; x = x->parent()) ++d;
  return d;
}

}  // namespace

// ---- Box2D callbacks: record only, never touch the world ---------------------------

struct PhysicsSystem::ContactEvent {
  bool begin = false;
  bool sensor = false;
  uint64_t a = 0, b = 0;  // a < b
  // Set for begin events only; an end finds its pair by the ids alone.
  Ref<Collider2D> ca, cb;
};

// Box2D calls this during Step, and also when fixtures are destroyed or a body is disabled, so
// events can gather between steps until the next Dispatch.
class PhysicsSystem::Listener : public b2ContactListener {
 public:
  explicit Listener(std::vector<ContactEvent>& events) : events_(events) {}
  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }

 private:
  void Record(b2Contact* c, bool begin) {
    FixtureLink* la = LinkOf(c->GetFixtureA());
    FixtureLink* lb = LinkOf(c->GetFixtureB());
    if (!la || !lb) return;
    ContactEvent e;
    e.begin = begin;
    e.sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    // Box2D may name the two fixtures in either order; the smaller id goes first, so colliders 7
    // and 3 always meet under ids (3, 7).
    if (la->id > lb->id) std::swap(la, lb);
    e.a = la->id;
    e.b = lb->id;
    if (begin) {
      e.ca = la->collider;
      e.cb = lb->collider;
    }
    events_.push_back(std::move(e));
  }
  std::vector<ContactEvent>& events_;
};

class PhysicsSystem::Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    FixtureLink* la = LinkOf(a);
    FixtureLink* lb = LinkOf(b);
    if (!la || !lb || !la->collider || !lb->collider) return false;
    // Uses the layers stored in the links, which SyncColliders updates before it asks Box2D to
    // filter again.
    return Layers::Collide(la->layer, lb->layer);
  }
};

// ---- life ---------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem()
    : listener_(std::make_unique<Listener>(events_)),
      filter_(std::make_unique<Filter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
  if (gSystem) LOG_ERROR("a second physics system was created; the first one is replaced");
  gSystem = this;
  // The world keeps bare pointers to both, so they must live as long as it does.
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the world forget it; the world frees every body.
  for (Rigidbody2D* rb : bodies_) {
    rb->system_ = nullptr;
    rb->body_ = nullptr;
  }
  for (Collider2D* c : colliders_) {
    c->system_ = nullptr;
    c->fixtures_.clear();
    c->fixtureBody_ = nullptr;
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
  }
  // Detached before the world goes, so that tearing it down cannot queue events.
  world_->SetContactListener(nullptr);
  world_.reset();
  if (gSystem == this) gSystem = nullptr;
}

PhysicsSystem* PhysicsSystem::Get() { return gSystem; }

Vec2 PhysicsSystem::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void PhysicsSystem::Register(Rigidbody2D& rb) {
  // A second call changes nothing, which lets ScanScenes offer components that joined already. The
  // Box2D body is made later, in SyncBodies.
  if (rb.system_) return;
  rb.system_ = this;
  rb.id_ = nextId_++;
  bodies_.push_back(&rb);
  hierarchyChanged_ = true;
}

void PhysicsSystem::Register(Collider2D& c) {
  if (c.system_) return;
  c.system_ = this;
  c.id_ = nextId_++;
  // Fixtures point at this link, so id and layer are in place before any is created.
  c.link_->id = c.id_;
  c.link_->layer = c.layer_ = c.gameObject().layer();
  colliders_.push_back(&c);
  hierarchyChanged_ = true;
}

void PhysicsSystem::Unregister(Rigidbody2D& rb) {
  if (rb.system_ != this) return;
  for (Collider2D* c : colliders_)
    if (c->attached_ == &rb) {
      // DestroyBody would free these fixtures too and leave the colliders with dead pointers, so
      // they are given up first. The flag raised below then makes the next sync look for another
      // body above each collider.
      DestroyFixtures(*c);
      c->attached_ = nullptr;
    }
  if (rb.body_) world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  bodiesByDepth_.erase(std::remove(bodiesByDepth_.begin(), bodiesByDepth_.end(), &rb), bodiesByDepth_.end());
  rb.system_ = nullptr;
  hierarchyChanged_ = true;
}

void PhysicsSystem::Unregister(Collider2D& c, bool notify) {
  if (c.system_ != this) return;
  // Touching pairs end now: the other side hears Exit while this collider still exists.
  std::vector<PairKey> keys;
  // Keys are copied first, because a callback below may itself change pairs_.
  for (auto& [k, p] : pairs_)
    if ((k.a == c.id_ || k.b == c.id_) && (p.fixturePairs > 0 || p.reported)) keys.push_back(k);
  for (const PairKey& k : keys) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    PairState state = it->second;
    // Dispatch is standing in the map at this moment, perhaps on this very entry; erasing it here
    // would invalidate that iterator.
    if (dispatching_) {
      it->second.fixturePairs = 0;  // the running dispatch drops it without a word
      it->second.reported = false;
    } else {
      pairs_.erase(it);
    }
    if (!notify || !state.reported) continue;
    Collider2D* other = (k.a == c.id_ ? state.b : state.a).Get();
    if (!other) continue;
    if (k.sensor) {
      DeliverSide(*other, c, true, Phase::Exit, nullptr);
    } else {
      Collision2D col;
      col.collider = &c;
      col.otherCollider = other;
      col.gameObject = &c.gameObject();
      col.rigidbody = c.attached_;
      col.otherRigidbody = other->attached_;
      col.transform = c.attached_ ? &c.attached_->transform() : &c.transform();
      DeliverSide(*other, c, false, Phase::Exit, &col);
    }
  }
  // The end events this queues find no pair with a count left and are ignored.
  DestroyFixtures(c);
  if (c.ownBody_) world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.attached_ = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.system_ = nullptr;
}

bool PhysicsSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
  uint64_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
  // Solid and trigger contacts are stored under separate keys, and a change of isTrigger can move
  // a pair from one to the other.
  for (bool sensor : {false, true}) {
    auto it = pairs_.find({lo, hi, sensor});
    if (it != pairs_.end() && it->second.fixturePairs > 0) return true;
  }
  return false;
}

// ---- the step -------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float dt) {
  if (!scanned_) ScanScenes();
  lastDt_ = dt;
  if (hierarchyChanged_) ResolveAttachments();
  // Order matters: fixtures need the body SyncBodies creates, and masses are worked out from the
  // fixtures.
  SyncBodies(dt, true);
  SyncColliders();
  UpdateMasses();

  world_->Step(dt, velocityIterations, positionIterations);

  // SyncBodies swapped in a velocity that carries the body to its move target; the earlier one
  // comes back now that the step is done.
  for (Rigidbody2D* rb : bodies_)
    if (rb->restoreAfterMove_ && rb->body_) {
      rb->body_->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
      rb->body_->SetAngularVelocity(rb->angularBeforeMove_);
      rb->restoreAfterMove_ = false;
    }
  // Poses go to the transforms first, so contact callbacks see where things ended up.
  WriteBack();
  Dispatch();
  ++stepCount_;
}

void PhysicsSystem::SyncTransforms() {
  if (!scanned_) ScanScenes();
  if (hierarchyChanged_) ResolveAttachments();
  // No moves here: they need a step to carry them out and stay pending. Forces do pass to Box2D,
  // which holds them until its next Step.
  SyncBodies(lastDt_, false);
  SyncColliders();
  UpdateMasses();
}

void PhysicsSystem::PreUpdate() { CollideParticles(); }

void PhysicsSystem::ScanScenes() {
  // Components made before the system existed join it now.
  scanned_ = true;
  Engine* e = Engine::TryGet();
  if (!e) return;
  e->scenes().ForEachRoot([&](GameObject& root) {
    root.ForEachInTree([&](GameObject& g) {
      if (g.IsDestroyed()) return;
      for (auto& comp : g.components()) {
        if (!comp->HasAwoken() || comp->IsDestroyed()) continue;
        if (auto* rb = ComponentCast<Rigidbody2D>(comp.get())) Register(*rb);
        if (auto* c = ComponentCast<Collider2D>(comp.get())) Register(*c);
      }
    });
  });
}

void PhysicsSystem::ResolveAttachments() {
  hierarchyChanged_ = false;
  for (Collider2D* c : colliders_) {
    Rigidbody2D* rb = c->gameObject().GetComponentInParent<Rigidbody2D>();
    // A body that has not joined this system counts as none, and the collider gets a static body
    // of its own.
    if (rb && rb->system_ != this) rb = nullptr;
    if (rb == c->attached_) continue;
    DestroyFixtures(*c);
    c->attached_ = rb;
  }
  for (Rigidbody2D* rb : bodies_) rb->depth_ = Depth(rb->transform());
  bodiesByDepth_ = bodies_;
  // Parents come before children, the order WriteBack needs; equal depths keep their order of
  // registration.
  std::stable_sort(bodiesByDepth_.begin(), bodiesByDepth_.end(),
                   [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
}

void PhysicsSystem::SyncBodies(float dt, bool applyMoves) {
  for (Rigidbody2D* rb : bodies_) {
    bool on = rb->IsActiveAndEnabled() && !rb->IsDestroyed() && rb->simulated_;
    WorldPose pose = PoseOf(rb->transform());
    // Shapes are built with scale already applied, as a Box2D body has position and rotation only.
    rb->frameScale_ = ScaleOf(pose.m);
    if (!rb->body_) {
      b2BodyDef def;
      def.type = ToB2Type(rb->type_);
      def.position = ToB2(pose.pos);
      def.angle = pose.deg * kDeg2Rad;
      def.linearVelocity = ToB2(rb->velocity_);
      def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
      def.linearDamping = rb->drag_;
      def.angularDamping = rb->angularDrag_;
      def.gravityScale = rb->gravityScale_;
      def.fixedRotation = rb->freezeRotation_;
      def.bullet = rb->continuous_;
      def.enabled = on;
      rb->body_ = world_->CreateBody(&def);
      // Two records of the pose: lastPos_ and lastDeg_ hold what the transform said, bodyPos_ and
      // bodyAngle_ what Box2D said. The first tells SyncBodies that the object was moved in the
      // scene, the second tells WriteBack that the simulation moved it.
      rb->lastPos_ = pose.pos;
      rb->lastDeg_ = pose.deg;
      rb->bodyPos_ = pose.pos;
      rb->bodyAngle_ = def.angle;
      rb->massDirty_ = true;
    }
    b2Body* body = rb->body_;
    if (body->IsEnabled() != on) body->SetEnabled(on);
    // Moved by code, or carried by a moving parent: the body follows and
    // keeps its velocity.
    if (pose.pos != rb->lastPos_ || pose.deg != rb->lastDeg_) {
      body->SetTransform(ToB2(pose.pos), pose.deg * kDeg2Rad);
      if (rb->type_ != RigidbodyType2D::Static) body->SetAwake(true);
      rb->lastPos_ = pose.pos;
      rb->lastDeg_ = pose.deg;
      rb->bodyPos_ = pose.pos;
      rb->bodyAngle_ = body->GetAngle();
    }
    // A body that is switched off keeps its pending forces and moves for later.
    if (!on) continue;
    if (rb->pendingForce_ != Vec2{} || rb->pendingTorque_ != 0) {
      if (rb->type_ == RigidbodyType2D::Dynamic) {
        body->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
        body->ApplyTorque(rb->pendingTorque_, true);
      }
      rb->pendingForce_ = {};
      rb->pendingTorque_ = 0;
    }
    if (applyMoves && (rb->hasMovePosition_ || rb->hasMoveRotation_) && rb->type_ != RigidbodyType2D::Static) {
      rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
      rb->angularBeforeMove_ = body->GetAngularVelocity();
      rb->restoreAfterMove_ = true;
      // The velocity that covers the gap in one step: 0.1 units at dt 0.02 gives 5 units per
      // second. Contacts on the way can still stop a dynamic body short.
      if (rb->hasMovePosition_) body->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(body->GetPosition())) / dt));
      if (rb->hasMoveRotation_) {
        float turn = WrapAngle(rb->moveRotation_ - body->GetAngle() * kRad2Deg);
        body->SetAngularVelocity(turn * kDeg2Rad / dt);
      }
      body->SetAwake(true);
      rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
  }
}

void PhysicsSystem::SyncColliders() {
  for (Collider2D* c : colliders_) {
    // An object waiting for its destruction at the end of the frame is out already.
    bool live = c->IsActiveAndEnabled() && !c->IsDestroyed() && !c->ExcludedFromSimulation();
    Rigidbody2D* rb = c->attached_;
    // The collider stays registered. With fixtureBody_ cleared, the first sync after it comes back
    // rebuilds its fixtures even if the key is unchanged.
    if (!live) {
      DestroyFixtures(*c);
      if (c->ownBody_) world_->DestroyBody(c->ownBody_);
      c->ownBody_ = nullptr;
      continue;
    }
    b2Body* target = nullptr;
    Affine2 toBody;
    if (rb && rb->body_) {
      if (c->ownBody_) {
        DestroyFixtures(*c);
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
      }
      target = rb->body_;
      // Child offsets pass through the body's scale: a collider at (1, 0) under a body scaled by 2
      // sits at (2, 0) in the body's frame.
      toBody = rb->frameScale_ * ChainBelow(c->transform(), rb->transform());
    } else {
      // A collider with no rigidbody gets a static body at its own pose. Moving it changes that
      // body alone, as position and rotation are left out of toBody.
      WorldPose pose = PoseOf(c->transform());
      if (!c->ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.pos);
        def.angle = pose.deg * kDeg2Rad;
        c->ownBody_ = world_->CreateBody(&def);
        c->ownPos_ = pose.pos;
        c->ownDeg_ = pose.deg;
      } else if (pose.pos != c->ownPos_ || pose.deg != c->ownDeg_) {
        c->ownBody_->SetTransform(ToB2(pose.pos), pose.deg * kDeg2Rad);
        c->ownPos_ = pose.pos;
        c->ownDeg_ = pose.deg;
      }
      target = c->ownBody_;
      toBody = ScaleOf(pose.m);
    }

    auto& key = c->scratchKey_;
    key.clear();
    key.insert(key.end(), {toBody.a, toBody.b, toBody.c, toBody.d, toBody.tx, toBody.ty, c->offset.x, c->offset.y,
                           c->isTrigger ? 1.0 : 0.0, c->friction, c->bounciness});
    c->AppendShapeKey(key);
    // key_ is replaced only on a rebuild, so slow drift is measured from the values the fixtures
    // were built with and adds up until it counts.
    if (target != c->fixtureBody_ || !KeysNear(key, c->key_)) {
      RebuildFixtures(*c, target, toBody);
      c->key_.swap(key);
    }
    int layer = c->gameObject().layer();
    if (layer != c->layer_) {
      // The link must carry the new layer before Refilter, since Filter reads it there.
      c->layer_ = c->link_->layer = layer;
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
  }
}

void PhysicsSystem::DestroyFixtures(Collider2D& c) {
  if (c.fixtureBody_) {
    // Box2D ends the touching contacts of each fixture here, which queues events through Listener.
    for (b2Fixture* f : c.fixtures_) c.fixtureBody_->DestroyFixture(f);
    if (c.attached_ && c.attached_->body_ == c.fixtureBody_) c.attached_->massDirty_ = true;
  }
  c.fixtures_.clear();
  c.fixtureBody_ = nullptr;
  outlineColliders_.erase(std::remove(outlineColliders_.begin(), outlineColliders_.end(), &c), outlineColliders_.end());
}

void PhysicsSystem::RebuildFixtures(Collider2D& c, b2Body* target, const Affine2& toBody) {
  DestroyFixtures(c);
  std::vector<ColliderShape> shapes;
  c.BuildShapes(toBody, shapes);
  b2FixtureDef def;
  def.friction = std::max(c.friction, 0.f);
  def.restitution = std::max(c.bounciness, 0.f);
  def.isSensor = c.isTrigger;
  def.density = c.isTrigger ? 0.f : 1.f;  // trigger areas add no mass
  // One definition, and so one link, for every shape of the collider; this is how contacts and
  // queries get back to it.
  def.userData.pointer = reinterpret_cast<uintptr_t>(c.link_.get());
  bool outline = false;
  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Polygon: {
        b2Vec2 v[b2_maxPolygonVertices];
        int n = std::min<int>(int(s.points.size()), b2_maxPolygonVertices);
        for (int i = 0; i < n; ++i) v[i] = ToB2(s.points[size_t(i)]);
        b2PolygonShape poly;
        poly.Set(v, n);
        poly.m_radius += s.radius;
        def.shape = &poly;
        c.fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = ToB2(s.center);
        circle.m_radius = s.radius;
        def.shape = &circle;
        c.fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Loop: {
        std::vector<b2Vec2> v;
        v.reserve(s.points.size());
        for (const Vec2& p : s.points) v.push_back(ToB2(p));
        b2ChainShape chain;
        // Chain edges collide from one side only, so the winding chosen in BuildOwnShapes decides
        // which side is solid.
        chain.CreateLoop(v.data(), int32(v.size()));
        def.shape = &chain;
        c.fixtures_.push_back(target->CreateFixture(&def));
        outline = true;
        break;
      }
    }
  }
  c.fixtureBody_ = target;
  if (c.attached_ && c.attached_->body_ == target) c.attached_->massDirty_ = true;
  if (outline) {
    // Kept in creation order, so queries walk them in a stable order.
    auto at = std::lower_bound(outlineColliders_.begin(), outlineColliders_.end(), &c,
                               [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
    outlineColliders_.insert(at, &c);
  }
}

void PhysicsSystem::UpdateMasses() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->massDirty_ || !rb->body_) continue;
    rb->massDirty_ = false;
    b2Body* body = rb->body_;
    if (body->GetType() != b2_dynamicBody) continue;
    // The shapes give the centre and the spread of the mass; the body's
    // `mass` gives the amount.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // GetMassData gives inertia about the body's origin, so the share due to the offset of the
    // mass centre is taken off, the rest scaled, and the share for the new mass added. With mass
    // 4, I = 5 and a centre 1 unit off, the central part is 1; for a mass of 2 it halves to 0.5,
    // and adding 2 * 1 gives 2.5.
    float c2 = b2Dot(md.center, md.center);
    float centralI = md.I - md.mass * c2;
    float k = md.mass > 0 ? rb->mass_ / md.mass : 1.f;
    md.mass = rb->mass_;
    md.I = rb->freezeRotation_ ? 0.f : std::max(centralI * k, 0.f) + md.mass * c2;
    body->SetMassData(&md);
  }
}

void PhysicsSystem::WriteBack() {
  // Moving a parent carries its children along, so each child is placed after its parent and ends
  // at its own body's pose.
  for (Rigidbody2D* rb : bodiesByDepth_) {
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
    Vec2 pos = FromB2(body->GetPosition());
    float angle = body->GetAngle();
    if (pos == rb->bodyPos_ && angle == rb->bodyAngle_) continue;  // did not move (asleep)
    rb->bodyPos_ = pos;
    rb->bodyAngle_ = angle;
    Transform& t = rb->transform();
    t.SetPosition({pos.x, pos.y, WorldZ(t)});
    t.SetRotation(angle * kRad2Deg);
    // Read back instead of copying pos: the trip through local values can round, and SyncBodies
    // would take the difference for a move made by code.
    WorldPose back = PoseOf(t);
    rb->lastPos_ = back.pos;
    rb->lastDeg_ = back.deg;
  }
}

// ---- contacts ---------------------------------------------------------------------------

void PhysicsSystem::ApplyContactEvents() {
  auto events = std::move(events_);
  events_.clear();
  for (ContactEvent& e : events) {
    PairKey key{e.a, e.b, e.sensor};
    if (e.begin) {
      PairState& p = pairs_[key];
      if (!p.a) {
        p.a = e.ca;
        p.b = e.cb;
      }
      // Counts touching fixture pairs, not colliders: a box over two shapes of another collider
      // counts 2, and the pair lasts until both have ended.
      ++p.fixturePairs;
    } else {
      auto it = pairs_.find(key);
      if (it != pairs_.end() && it->second.fixturePairs > 0) --it->second.fixturePairs;
    }
  }
}

void PhysicsSystem::Dispatch() {
  ApplyContactEvents();
  // Collider-id order: the same scene gives the same order of callbacks.
  // Callbacks cannot add pairs (no step runs inside them) and removals only
  // mark them, so the walk may keep its place in the map.
  dispatching_ = true;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& p = it->second;
    bool sensor = it->first.sensor;
    bool touching = p.fixturePairs > 0 && p.a && p.b;
    if (touching) {
      Phase phase = p.reported ? Phase::Stay : Phase::Enter;
      // Set before the call, so that a collider removed inside its own Enter can still give the
      // other side an Exit.
      p.reported = true;
      Deliver(p, sensor, phase);
      ++it;
    } else {
      // Cleared before the call, so a removal inside the callback cannot send Exit twice. A pair
      // that began and ended between two dispatches was never reported and goes silently.
      bool reported = p.reported;
      p.reported = false;
      if (reported) Deliver(p, sensor, Phase::Exit);
      it = pairs_.erase(it);
    }
  }
  dispatching_ = false;
}

bool PhysicsSystem::HasListeners(Collider2D& c) {
  GameObject& own = c.gameObject();
  GameObject* bodyObject = c.attached_ && &c.attached_->gameObject() != &own ? &c.attached_->gameObject() : nullptr;
  size_t counts[2] = {own.components().size(), bodyObject ? bodyObject->components().size() : 0};
  // The cached answer holds until the number of components on either object, or the attached body,
  // changes. It spares scenery without scripts the work of gathering contacts.
  if (counts[0] == c.listenerCounts_[0] && counts[1] == c.listenerCounts_[1] && c.attached_ == c.listenerBody_)
    return c.listeners_;
  c.listenerCounts_[0] = counts[0];
  c.listenerCounts_[1] = counts[1];
  c.listenerBody_ = c.attached_;
  // Colliders and bodies never handle contacts; anything else may.
  auto any = [](GameObject* g) {
    if (!g) return false;
    for (auto& comp : g->components())
      if (!ComponentCast<Collider2D>(comp.get()) && !ComponentCast<Rigidbody2D>(comp.get())) return true;
    return false;
  };
  c.listeners_ = any(&own) || any(bodyObject);
  return c.listeners_;
}

void PhysicsSystem::GatherContacts(Collider2D& a, Collider2D& b, Collision2D& forA) const {
  // Walk the contacts of a moving body of the pair (short lists), keep the
  // touching ones between these two colliders.
  b2Body* body = a.fixtureBody_;
  if (!body || (body->GetType() == b2_staticBody && b.fixtureBody_)) body = b.fixtureBody_;
  if (!body) return;
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    FixtureLink* la = LinkOf(contact->GetFixtureA());
    FixtureLink* lb = LinkOf(contact->GetFixtureB());
    if (!la || !lb) continue;
    bool aFirst = la->collider == &a && lb->collider == &b;
    bool bFirst = la->collider == &b && lb->collider == &a;
    if (!aFirst && !bFirst) continue;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; ours points at `a`.
    Vec2 normal = FromB2(wm.normal);
    if (aFirst) normal = -normal;
    int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) forA.contacts.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
  }
}

void PhysicsSystem::Deliver(const PairState& pair, bool sensor, Phase phase) {
  // Copies: a callback may end the pair (and so change `pair`).
  Ref<Collider2D> refs[2] = {pair.a, pair.b};
  for (int side = 0; side < 2; ++side) {
    Collider2D* ours = refs[side].Get();
    Collider2D* other = refs[1 - side].Get();
    // The callback for the first side may have destroyed either collider, and the second side then
    // hears nothing.
    if (!ours || !other) return;
    if (!HasListeners(*ours)) continue;
    if (sensor) {
      DeliverSide(*ours, *other, true, phase, nullptr);
      continue;
    }
    Collision2D col;
    col.collider = other;
    col.otherCollider = ours;
    col.gameObject = &other->gameObject();
    col.rigidbody = other->attached_;
    col.otherRigidbody = ours->attached_;
    col.transform = other->attached_ ? &other->attached_->transform() : &other->transform();
    if (phase != Phase::Exit) GatherContacts(*ours, *other, col);
    DeliverSide(*ours, *other, false, phase, &col);
  }
}

void PhysicsSystem::DeliverSide(Collider2D& ours, Collider2D& other, bool sensor, Phase phase,
                                const Collision2D* collision) {
  // The collider's object, then its body's object when that is another one.
  Ref<GameObject> targets[2] = {&ours.gameObject(), nullptr};
  if (ours.attached_ && &ours.attached_->gameObject() != &ours.gameObject()) targets[1] = &ours.attached_->gameObject();
  Ref<Collider2D> otherRef = &other;
  std::vector<Ref<Component>> comps;
  for (auto& target : targets) {
    GameObject* g = target.Get();
    if (!g) continue;
    comps.clear();
    // A list of references is taken first, because a callback may add or remove components while
    // they are walked.
    for (auto& comp : g->components()) comps.emplace_back(comp.get());
    for (auto& ref : comps) {
      // Checked before every call: a callback may destroy or deactivate anything.
      g = target.Get();
      Component* comp = ref.Get();
      // A dead or inactive object ends the round for its components, while a single dead or
      // disabled component is just skipped.
      if (!g || g->IsDestroyed() || !g->activeInHierarchy()) break;
      if (!otherRef || !comp || !comp->HasAwoken() || !comp->IsActiveAndEnabled()) continue;
      if (sensor) {
        if (phase == Phase::Enter)
          comp->OnTriggerEnter2D(other);
        else if (phase == Phase::Stay)
          comp->OnTriggerStay2D(other);
        else
          comp->OnTriggerExit2D(other);
      } else {
        if (phase == Phase::Enter)
          comp->OnCollisionEnter2D(*collision);
        else if (phase == Phase::Stay)
          comp->OnCollisionStay2D(*collision);
        else
          comp->OnCollisionExit2D(*collision);
      }
    }
  }
}

void PhysicsSystem::CollideParticles() {
  Engine* e = Engine::TryGet();
  if (!e) return;
  // Systems are gathered before any callback runs, so a callback cannot disturb the walk through
  // the scene tree.
  std::vector<Ref<ParticleSystem>> systems;
  auto visit = [&](auto& self, GameObject& g) -> void {
    if (!g.activeSelf() || g.IsDestroyed()) return;
    for (auto& comp : g.components())
      if (auto* ps = ComponentCast<ParticleSystem>(comp.get()))
        if (ps->collision.enabled && ps->IsActiveAndEnabled() && !ps->particles().empty()) systems.emplace_back(ps);
    for (size_t i = 0; i < g.children().size(); ++i) self(self, *g.children()[i]);
  };
  e->scenes().ForEachRoot([&](GameObject& root) { visit(visit, root); });

  b2CircleShape circle;
  std::vector<Ref<GameObject>> hitObjects;
  for (auto& ref : systems) {
    for (size_t i = 0;; ++i) {
      // Re-read every time: a callback may clear, destroy or switch off the system.
      ParticleSystem* ps = ref.Get();
      if (!ps || !ps->IsActiveAndEnabled() || !ps->collision.enabled) break;
      std::vector<Particle>& particles = ps->particles();
      if (i >= particles.size()) break;
      Particle& p = particles[i];
      if (p.age >= p.lifetime) continue;
      circle.m_radius = std::max(ps->collision.radius, 0.f);
      auto hits =
          OverlapShape(circle, b2Transform(ToB2(p.position), b2Rot(0)), p.position, ps->collision.collidesWith, true);
      hitObjects.clear();
      for (Collider2D* c : hits) {
        GameObject* g = &c->gameObject();
        if (g == &ps->gameObject()) continue;  // particles start inside their own emitter
        if (std::find(hitObjects.begin(), hitObjects.end(), Ref<GameObject>(g)) == hitObjects.end())
          hitObjects.emplace_back(g);
      }
      if (hitObjects.empty()) continue;
      // Done before the callbacks: they may change the particle list, and p must not be used after
      // that. An age equal to the lifetime marks the particle as spent.
      if (ps->collision.killOnCollision) p.age = p.lifetime;
      // A copy, since the callback may replace itself or destroy its system while running.
      auto callback = ps->onParticleCollision;
      if (!callback) continue;
      for (auto& o : hitObjects) {
        GameObject* g = o.Get();
        if (g && !g->IsDestroyed() && g->activeInHierarchy()) callback(*g);
      }
    }
  }
}

}  // namespace engine
