#pragma once
// ParticleSystem: simple CPU particles simulated in world space.
//
// An emitter cycle lasts `duration` seconds; while playing, particles are
// emitted at `emissionRate` per second plus the `bursts` (count at a time
// into the cycle). With `loop` the cycle starts over, else emission ends
// after one cycle and the system stops playing once its last particle died.
// Particles start at a point of the `shape` (placed at the object's world
// position and rotated by the object's world rotation plus shape.rotation),
// move with their velocity under gravity (0, -9.81) * gravityModifier, and
// die when their age reaches their lifetime. Each is drawn as a quad of the
// `sprite` (or a soft coloured quad without one), tinted with its colour.
//
// Randomness comes from the system's own generator, seeded with `randomSeed`
// (or, when it is 0, with a value drawn from the engine's random source when
// it first plays), so a run with the same seed produces the same particles.
//
// Bursts fire when the cycle time passes their time (a burst at 0 fires on
// the first simulated frame of each cycle; one at or after `duration` never).
// Shape sizes are world units; the object's scale does not change them.
//
// Collisions: the physics bridge reads `collision` and `particles()`, tests
// each live particle (a circle of collision.radius) against colliders on the
// `collidesWith` layers, calls `onParticleCollision` with the object hit and
// marks the particle dead (age = lifetime) when killOnCollision is set.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

/// One live particle, in world space.
struct Particle {
  Vec2 position;       ///< world units
  Vec2 velocity;       ///< world units per second
  float age = 0;       ///< seconds since emission
  float lifetime = 1;  ///< seconds; dead when age >= lifetime
  float size = 0.1f;   ///< world units (quad edge)
  float rotation = 0;  ///< degrees, counter-clockwise
  Color color;         ///< current colour (start colour times colour over lifetime)
  Color startColor;    ///< colour at emission
};

/// Data for the physics bridge's particle-against-collider test.
struct ParticleCollisionModule {
  bool enabled = false;
  LayerMask collidesWith = kAllLayers;
  float radius = 0.05f;  ///< world units
  bool killOnCollision = true;
};

enum class ParticleShapeType { Point, Circle, Cone, Box };

/// Where particles start and which way they fly (before the object's rotation).
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  /// Circle: particles start inside this radius and fly outwards.
  /// Cone: width of the cone's base (particles start on a segment of this half width). World units.
  float radius = 0.f;
  /// Cone: half angle in degrees around the shape's up axis.
  float angle = 25.f;
  /// Box: full size in world units; particles start inside and fly along the up axis.
  Vec2 boxSize{1, 1};
  /// Degrees added to the object's world rotation (0: the cone/box points along +y).
  float rotation = 0.f;
  /// Local offset of the shape's centre, world units (before rotation).
  Vec2 offset{0, 0};
};

/// A burst of `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;  ///< seconds into the cycle
  int count = 10;
};

class ParticleSystem : public Renderer2D {
 public:
  const char* TypeName() const override { return "ParticleSystem"; }

  // ---- main ------------------------------------------------------------------
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.f;           ///< seconds per emission cycle
  float startLifetime = 1.f;      ///< seconds
  float startLifetimeMax = -1.f;  ///< seconds; when > startLifetime, lifetimes are random in between
  float startSpeed = 5.f;         ///< world units per second
  float startSpeedMax = -1.f;     ///< when > startSpeed, speeds are random in between
  float startSize = 0.1f;         ///< world units
  float startSizeMax = -1.f;      ///< when > startSize, sizes are random in between
  float startRotation = 0.f;      ///< degrees
  float angularVelocity = 0.f;    ///< degrees per second
  Color startColor = Color::White();
  /// Colour over lifetime: multiplied with the start colour from white (at
  /// birth) to `endColor` (at death). Default fades the alpha out.
  bool colorOverLifetime = true;
  Color endColor{1, 1, 1, 0};
  float gravityModifier = 0.f;  ///< multiple of gravity (0, -9.81)
  int maxParticles = 1000;
  /// Multiplies the engine delta time of this system's simulation.
  float simulationSpeed = 1.f;
  /// Seed of this system's generator; 0 draws one from the engine's random source.
  uint32_t randomSeed = 0;

  // ---- emission and shape ------------------------------------------------------
  float emissionRate = 10.f;  ///< particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  // ---- rendering -----------------------------------------------------------------
  /// Sprite drawn per particle; null draws a soft coloured quad.
  std::shared_ptr<Sprite> sprite;

  // ---- collision (read by the physics bridge) ------------------------------------
  ParticleCollisionModule collision;
  /// Called by the physics bridge for each particle that hits a collider.
  std::function<void(GameObject& other)> onParticleCollision;

  // ---- control ----------------------------------------------------------------------
  /// Starts (or resumes) emitting from the beginning of a cycle when stopped.
  void Play();
  /// Stops emitting; live particles finish their lifetime (and Clear() too when `clear`).
  void Stop(bool clear = false);
  /// Removes every live particle at once.
  void Clear();
  /// Emits `count` particles now, as a burst would (whether playing or not).
  void Emit(int count);
  /// Advances the system by `seconds` of simulation time (Update calls this with engine delta time).
  void Simulate(float seconds);
  /// True from Play until emission ended and the last particle died (or Stop).
  bool isPlaying() const { return playing_; }
  /// True while new particles are being emitted.
  bool isEmitting() const { return emitting_; }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }
  /// Live particles (world space). The physics bridge may change them; a
  /// particle whose age reaches its lifetime is removed on the next Simulate.
  std::vector<Particle>& particles() { return particles_; }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Re-seeds the generator (same seed, same particles).
  void SetSeed(uint32_t seed);

  // ---- hooks ----------------------------------------------------------------------
  /// Plays when playOnAwake is set and nothing was asked of the system yet
  /// (so fields set by code after AddComponent count).
  void Start() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;
  Rect WorldBounds() const override;

 private:
  void EmitOne();
  void EnsureSeeded();
  float Random01();
  float RandomBetween(float lo, float hi);

  std::vector<Particle> particles_;
  std::mt19937 gen_{1};
  bool seeded_ = false;
  bool controlled_ = false;  // Play or Stop was called before Start
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  float emitAccumulator_ = 0.f;  // fractional particles owed by the emission rate
};

}  // namespace engine
