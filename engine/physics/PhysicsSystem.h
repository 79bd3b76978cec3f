#pragma once
// PhysicsSystem: the 2D physics of every loaded scene in one Box2D world,
// 1 world unit = 1 metre, gravity (0, -9.81). Added once by the app:
//   engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
// Each fixed step:
//   1 transforms moved by code move their bodies (a dynamic body moved with
//     its parent keeps its velocity: carrying by parenting)
//   2 shapes whose collider changed (size, offset, tiles, enabled, layer,
//     attachment) are rebuilt
//   3 the world steps (8 velocity, 3 position iterations)
//   4 poses of dynamic and kinematic bodies are written to their transforms
//   5 OnCollision* / OnTrigger* Enter, Stay (once per step for every
//     touching pair) and Exit go to the components of each collider's object
//     and of its body's object, in a stable order.
// Callbacks run after the step, never inside Box2D: they may change bodies,
// colliders and objects freely. Particle collisions are tested once a frame
// after the physics steps (particles move once a frame).
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
struct Collision2D;

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The running physics system, or null when none was added.
  static PhysicsSystem* Get();

  /// One step of `dt` seconds (steps 1 to 5 above).
  void FixedStep(float dt) override;
  /// Particle collisions against the world as the last step left it.
  void PreUpdate() override;
  /// Steps 1 and 2 alone: bodies and shapes follow their objects now, so
  /// queries see changes made since the last step.
  void SyncTransforms();

  /// Gravity in world units per second squared.
  Vec2 gravity() const;
  void SetGravity(Vec2 unitsPerSecondSquared);
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Fixed steps run so far.
  uint64_t stepCount() const { return stepCount_; }

  /// The Box2D world (tools, benchmarks and queries).
  b2World& world() { return *world_; }
  const b2World& world() const { return *world_; }

  /// Whether the two colliders touch as of the last step.
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  /// Colliders in the world overlapping `shape` placed at `xf` (world units),
  /// in creation order; an outline (composite) also counts when `center` is inside it.
  std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, Vec2 center, LayerMask mask,
                                        bool includeTriggers) const;

  // ---- called by the components -------------------------------------------------
  void Register(Rigidbody2D& body);
  void Register(Collider2D& collider);
  /// Removes the body now; its colliders move to another body next step.
  void Unregister(Rigidbody2D& body);
  /// Removes the collider now; with `notify`, touching colliders get Exit at once.
  void Unregister(Collider2D& collider, bool notify);
  /// Attachments and body order are worked out again before the next step.
  void MarkHierarchyChanged() { hierarchyChanged_ = true; }
  /// Colliders in the world made of closed outlines (composites), in creation order.
  const std::vector<Collider2D*>& outlineColliders() const { return outlineColliders_; }

  struct ContactEvent;  // recorded by the contact listener, dispatched after the step
  class Listener;
  class Filter;

 private:
  struct PairKey {
    uint64_t a, b;  // collider ids, a < b
    bool sensor;
    bool operator<(const PairKey& o) const { return std::tie(a, b, sensor) < std::tie(o.a, o.b, o.sensor); }
  };
  struct PairState {
    Ref<Collider2D> a, b;
    int fixturePairs = 0;   // touching fixture pairs between the two colliders
    bool reported = false;  // Enter was delivered
  };
  enum class Phase { Enter, Stay, Exit };

  void ScanScenes();
  void ResolveAttachments();
  void SyncBodies(float dt, bool applyMoves);
  void SyncColliders();
  void RebuildFixtures(Collider2D& c, b2Body* target, const Affine2& toBody);
  void DestroyFixtures(Collider2D& c);
  void UpdateMasses();
  void WriteBack();
  void ApplyContactEvents();
  void Dispatch();
  void Deliver(const PairState& pair, bool sensor, Phase phase);
  bool HasListeners(Collider2D& c);
  void DeliverSide(Collider2D& ours, Collider2D& other, bool sensor, Phase phase, const Collision2D* collision);
  void GatherContacts(Collider2D& a, Collider2D& b, Collision2D& forA) const;
  void CollideParticles();

  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;         // registration order
  std::vector<Rigidbody2D*> bodiesByDepth_;  // parents before children, for writing poses back
  std::vector<Collider2D*> colliders_;       // registration order
  std::vector<Collider2D*> outlineColliders_;
  std::vector<ContactEvent> events_;
  std::map<PairKey, PairState> pairs_;
  uint64_t nextId_ = 1;
  uint64_t stepCount_ = 0;
  float lastDt_ = 1.f / 60.f;
  bool hierarchyChanged_ = true;
  bool scanned_ = false;
  bool dispatching_ = false;  // pairs are only marked while callbacks run
};

}  // namespace engine
