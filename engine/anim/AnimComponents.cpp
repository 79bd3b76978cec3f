// Fields of Animator and ParticleSystem, by the names templates and maps use.
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/AssetFields.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// A controller field holds a resource path ("Animations/Player"); it loads at Awake.
bool ReadController(Animator& a, const Json& v, FieldContext& ctx) {
  if (IsNoAssetPath(v)) {
    a.controller.clear();
    return true;
  }
  if (!v.is_string()) {
    ctx.error = std::string("expected an animator controller resource path, got ") + v.type_name();
    return false;
  }
  RegisterAnimLoaders();
  const auto& path = v.get_ref<const std::string&>();
  if (!Resources::Exists<AnimatorController>(path)) {
    ctx.error = "animator controller '" + path + "' not found";
    return false;
  }
  a.controller = path;
  return true;
}

// {"enabled": true, "collidesWith": ["Default"], "radius": 0.05, "killOnCollision": true}
bool ReadCollision(ParticleSystem& ps, const Json& v, FieldContext& ctx) {
  if (!v.is_object()) {
    ctx.error = std::string("expected an object, got ") + v.type_name();
    return false;
  }
  ParticleCollisionModule m = ps.collision;
  for (auto& [key, value] : v.items()) {
    bool ok;
    if (key == "enabled")
      ok = detail::ReadBool(value, m.enabled, ctx);
    else if (key == "radius")
      ok = detail::ReadFloat(value, m.radius, ctx);
    else if (key == "killOnCollision")
      ok = detail::ReadBool(value, m.killOnCollision, ctx);
    else if (key == "collidesWith")
      ok = detail::ReadLayerMask(value, m.collidesWith, ctx);
    else {
      ctx.error = "'" + key + "' is not a collision setting (enabled, collidesWith, radius, killOnCollision)";
      return false;
    }
    if (!ok) {
      ctx.error = key + ": " + ctx.error;
      return false;
    }
  }
  ps.collision = m;
  return true;
}

}  // namespace

void RegisterAnimComponents() {
  ComponentRegistry::Register<Animator>("Animator")
      .Custom("controller", ReadController)
      .Field("speed", &Animator::speed);

  ComponentRegistry::RegisterEnum<ParticleShapeType>({{"Point", ParticleShapeType::Point},
                                                      {"Circle", ParticleShapeType::Circle},
                                                      {"Cone", ParticleShapeType::Cone},
                                                      {"Box", ParticleShapeType::Box}});
  ComponentRegistry::RegisterStruct<ParticleShape>("ParticleShape")
      .Field("type", &ParticleShape::type)
      .Field("radius", &ParticleShape::radius)
      .Field("angle", &ParticleShape::angle)
      .Field("boxSize", &ParticleShape::boxSize)
      .Field("rotation", &ParticleShape::rotation)
      .Field("offset", &ParticleShape::offset);
  ComponentRegistry::RegisterStruct<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count);

  ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startSizeMax", &ParticleSystem::startSizeMax)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("angularVelocity", &ParticleSystem::angularVelocity)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .Custom("randomSeed",
              [](ParticleSystem& ps, const Json& v, FieldContext& ctx) {
                int seed = 0;
                if (!detail::ReadInt(v, seed, ctx)) return false;
                if (seed < 0) {
                  ctx.error = "must not be negative";
                  return false;
                }
                ps.randomSeed = static_cast<uint32_t>(seed);
                return true;
              })
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Custom("sprite",
              [](ParticleSystem& ps, const Json& v, FieldContext& ctx) { return ReadSpritePath(v, ps.sprite, ctx); })
      .Custom("collision", ReadCollision)
      .Custom("sortingLayerName",
              [](ParticleSystem& ps, const Json& v, FieldContext& ctx) {
                std::string name;
                if (!detail::ReadString(v, name, ctx)) return false;
                ps.SetSortingLayerName(name);
                return true;
              })
      .Field("sortingOrder", &ParticleSystem::sortingOrder);
}

}  // namespace engine
