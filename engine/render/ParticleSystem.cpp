#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;  // world units per second squared
// A frame far longer than the cycle (a hitch, a huge Simulate) still ends.
constexpr int kMaxCyclesPerStep = 64;
// Ring vertices of the soft quad drawn when there is no sprite.
constexpr int kSoftRing = 8;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 FromAngle(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

}  // namespace

// ---- control ---------------------------------------------------------------------

void ParticleSystem::Start() {
  if (playOnAwake && !controlled_) Play();
}

void ParticleSystem::Play() {
  controlled_ = true;
  EnsureSeeded();
  if (!emitting_) {
    cycleTime_ = 0;
    emitAccumulator_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  controlled_ = true;
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetSeed(uint32_t seed) {
  gen_.seed(seed);
  seeded_ = true;
}

void ParticleSystem::EnsureSeeded() {
  if (seeded_) return;
  uint32_t seed = randomSeed;
  if (seed == 0) seed = static_cast<uint32_t>(Engine::Get().random().Range(1, std::numeric_limits<int>::max()));
  SetSeed(seed);
}

float ParticleSystem::Random01() {
  // 24 random bits: the same floats from the same seed on every platform.
  return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::RandomBetween(float lo, float hi) { return hi > lo ? lo + (hi - lo) * Random01() : lo; }

void ParticleSystem::Emit(int count) {
  EnsureSeeded();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec2 local{0, 0};
  Vec2 dir{0, 1};
  switch (shape.type) {
    case ParticleShapeType::Point:
      dir = FromAngle(RandomBetween(0.f, 360.f));
      break;
    case ParticleShapeType::Circle: {
      float a = RandomBetween(0.f, 360.f);
      dir = FromAngle(a);
      local = dir * (std::max(0.f, shape.radius) * std::sqrt(Random01()));
      break;
    }
    case ParticleShapeType::Cone: {
      float r = std::max(0.f, shape.radius);
      local = {RandomBetween(-r, r), 0.f};
      float half = Clamp(shape.angle, 0.f, 180.f);
      dir = FromAngle(90.f + RandomBetween(-half, half));
      break;
    }
    case ParticleShapeType::Box:
      local = {RandomBetween(-0.5f, 0.5f) * shape.boxSize.x, RandomBetween(-0.5f, 0.5f) * shape.boxSize.y};
      break;
  }
  float turn = transform().rotation() + shape.rotation;
  Particle p;
  p.position = transform().position().xy() + Rotate(shape.offset + local, turn);
  p.velocity = Rotate(dir, turn) * RandomBetween(startSpeed, startSpeedMax);
  p.lifetime = std::max(1e-4f, RandomBetween(startLifetime, startLifetimeMax));
  p.size = RandomBetween(startSize, startSizeMax);
  p.rotation = startRotation;
  p.startColor = startColor;
  p.color = startColor;
  particles_.push_back(p);
}

// ---- simulation ----------------------------------------------------------------------

void ParticleSystem::Update() { Simulate(Engine::Get().time().deltaTime * simulationSpeed); }

void ParticleSystem::Simulate(float seconds) {
  if (seconds < 0) seconds = 0;

  // Live particles age and move; the dead (including those the physics
  // bridge killed) leave.
  const Vec2 gravity{0, kGravity * gravityModifier};
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    if (p.age >= p.lifetime) continue;
    p.age += seconds;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    p.rotation += angularVelocity * seconds;
    p.color = colorOverLifetime ? Multiply(p.startColor, LerpColor(Color::White(), endColor, p.age / p.lifetime))
                                : p.startColor;
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  // Emission over the cycle, piece by piece when the step crosses its end.
  const float cycle = std::max(duration, 1e-3f);
  float remaining = seconds;
  // The float sum of a frame's pieces may leave a crumb of time; it is no
  // piece of its own (or a cycle's first burst would come a frame early).
  for (int pieces = 0; emitting_ && remaining > 1e-6f && pieces < kMaxCyclesPerStep; ++pieces) {
    float from = cycleTime_;
    float to = std::min(cycle, from + remaining);
    remaining -= to - from;
    for (auto& b : bursts)
      if (b.time >= from && b.time < to) Emit(b.count);
    emitAccumulator_ += std::max(0.f, emissionRate) * (to - from);
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ = to;
    if (cycleTime_ >= cycle) {
      if (loop)
        cycleTime_ = 0;
      else
        emitting_ = false;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// ---- drawing ------------------------------------------------------------------------------

Rect ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return {transform().position().x, transform().position().y, 0.001f, 0.001f};
  float x0 = particles_[0].position.x, x1 = x0, y0 = particles_[0].position.y, y1 = y0, r = 0;
  for (auto& p : particles_) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
    r = std::max(r, p.size);
  }
  // A rotated quad reaches at most its diagonal from the centre.
  r *= 0.75f;
  return {x0 - r, y0 - r, x1 - x0 + 2 * r, y1 - y0 + 2 * r};
}

void ParticleSystem::Draw(RenderContext& ctx) {
  const Sprite* s = sprite && sprite->texture && sprite->rect.w > 0 && sprite->rect.h > 0 ? sprite.get() : nullptr;
  Rect uv{};
  float aspect = 1;
  if (s) {
    const float texW = float(s->texture->width()), texH = float(s->texture->height());
    uv = {s->rect.x / texW, s->rect.y / texH, s->rect.w / texW, s->rect.h / texH};
    aspect = s->rect.h / s->rect.w;
  }
  for (const Particle& p : particles_) {
    if (p.color.a <= 0.f || p.size <= 0.f) continue;
    if (s) {
      // The sprite's width is the particle's size; its pivot sits on the particle.
      float w = p.size, h = p.size * aspect;
      Affine2 m = ctx.worldToCanvas() * Affine2::TRS(p.position, p.rotation, {1, 1});
      ctx.DrawQuad(s->texture.get(), m, {-s->pivot.x * w, -s->pivot.y * h, w, h}, uv, p.color);
      continue;
    }
    // Soft quad: full colour at the centre fading to clear at the rim.
    RenderVertex v[kSoftRing + 1];
    int idx[kSoftRing * 3];
    Color rim{p.color.r, p.color.g, p.color.b, 0.f};
    v[0] = {ctx.WorldToCanvas(p.position), {0.5f, 0.5f}, p.color};
    for (int k = 0; k < kSoftRing; ++k) {
      Vec2 offset = FromAngle(p.rotation + 360.f * k / kSoftRing) * (p.size * 0.5f);
      v[k + 1] = {ctx.WorldToCanvas(p.position + offset), {0.5f, 0.5f}, rim};
      idx[k * 3] = 0;
      idx[k * 3 + 1] = k + 1;
      idx[k * 3 + 2] = (k + 1) % kSoftRing + 1;
    }
    ctx.DrawTriangles(nullptr, v, kSoftRing + 1, idx, kSoftRing * 3);
  }
}

}  // namespace engine
