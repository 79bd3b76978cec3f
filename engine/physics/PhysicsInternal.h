#pragma once
// Pieces shared inside the physics bridge (not for game code).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider2D;

/// What a Box2D fixture's user data points at: its collider (null once the
/// collider is going away), the collider's id and its layer.
struct FixtureLink {
  Collider2D* collider = nullptr;
  uint64_t id = 0;
  int layer = 0;
};

inline FixtureLink* LinkOf(const b2Fixture* f) {
  return f ? reinterpret_cast<FixtureLink*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// World position and rotation (degrees) of a transform, from one
/// local-to-world map (a mirrored map keeps its rotation as Transform reads it).
struct WorldPose {
  Affine2 m;
  Vec2 pos;
  float deg = 0;
};
inline WorldPose PoseOf(const Transform& t) {
  WorldPose p;
  p.m = t.LocalToWorld();
  p.pos = {p.m.tx, p.m.ty};
  if (p.m.Determinant() >= 0)
    p.deg = std::atan2(p.m.b, p.m.a) * kRad2Deg;
  else
    p.deg = std::atan2(-p.m.b, -p.m.a) * kRad2Deg;
  return p;
}

/// Map from a body frame (position, rotation; no scale) to the world, inverted.
inline Affine2 WorldToBody(Vec2 pos, float degrees) { return Affine2::TRS(pos, degrees, {1, 1}).Inverse(); }

}  // namespace engine

namespace engine {

/// Whether a query with `mask` (and triggers or not) sees this fixture.
bool QuerySees(const b2Fixture* f, uint32_t mask, bool includeTriggers);
/// Radius around a shape's core (Box2D's polygon skin not counted).
float CoreRadius(const b2Shape& s);
/// Whether two shapes overlap, cores plus their radii.
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b, int childB,
                   const b2Transform& xb);

}  // namespace engine
