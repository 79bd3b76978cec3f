/*
 * Binds the rigidbody, the colliders and their two enums to names in the ComponentRegistry, which
 * reads their values from Json. Colliders are bound to plain fields; PhysicsSystem compares the
 * shared ones on each sync, so nothing has to be told of a change. Body values go through the
 * setters of Rigidbody2D instead, wrapped by Through, so that loading a value takes the same path
 * as setting it from code.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine {

namespace {

// The fields every collider has.
template <class T>
ComponentRegistry::Builder<T> RegisterCollider(const char* name) {
  auto b = ComponentRegistry::Register<T>(name);
  b.Field("isTrigger", &T::isTrigger)
      .Field("offset", &T::offset)
      .Field("friction", &T::friction)
      .Field("bounciness", &T::bounciness);
  // Handed back so that a type can chain its own fields after the four shared ones, as the circle
  // does with radius.
  return b;
}

// A body value set through its setter.
template <class V>
using BodySetter = void (Rigidbody2D::*)(V);

// Picks the reader from V at compile time. Anything but float, bool or Vec2 lands in the enum
// branch, so a setter taking another plain type, such as int, needs a branch of its own.
template <class V>
std::function<bool(Rigidbody2D&, const Json&, FieldContext&)> Through(BodySetter<V> set) {
  return [set](Rigidbody2D& rb, const Json& j, FieldContext& ctx) {
    V v{};
    bool ok;
    if constexpr (std::is_same_v<V, float>)
      ok = detail::ReadFloat(j, v, ctx);
    else if constexpr (std::is_same_v<V, bool>)
      ok = detail::ReadBool(j, v, ctx);
    else if constexpr (std::is_same_v<V, Vec2>)
      ok = detail::ReadVec2(j, v, ctx);
    else {
      // ReadEnum fills an int and is told the enum by its type, so V must be registered with
      // RegisterEnum.
      int e = 0;
      ok = detail::ReadEnum(j, std::type_index(typeid(V)), e, ctx);
      v = static_cast<V>(e);
    }
    // A value that fails to read leaves the body untouched, and the failure goes back to the
    // registry.
    if (ok) (rb.*set)(v);
    return ok;
  };
}

}  // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                                    {"Static", RigidbodyType2D::Static}});
  ComponentRegistry::RegisterEnum<CapsuleDirection2D>(
      {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});

  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
      .Custom("bodyType", Through<RigidbodyType2D>(&Rigidbody2D::SetBodyType))
      .Custom("mass", Through<float>(&Rigidbody2D::SetMass))
      .Custom("gravityScale", Through<float>(&Rigidbody2D::SetGravityScale))
      .Custom("drag", Through<float>(&Rigidbody2D::SetDrag))
      .Custom("angularDrag", Through<float>(&Rigidbody2D::SetAngularDrag))
      .Custom("simulated", Through<bool>(&Rigidbody2D::SetSimulated))
      .Custom("continuous", Through<bool>(&Rigidbody2D::SetContinuous))
      .Custom("freezeRotation", Through<bool>(&Rigidbody2D::SetFreezeRotation))
      .Custom("velocity", Through<Vec2>(&Rigidbody2D::SetVelocity))
      .Custom("angularVelocity", Through<float>(&Rigidbody2D::SetAngularVelocity));

  RegisterCollider<BoxCollider2D>("BoxCollider2D")
      .Field("size", &BoxCollider2D::size)
      .Field("edgeRadius", &BoxCollider2D::edgeRadius);
  RegisterCollider<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
  RegisterCollider<CapsuleCollider2D>("CapsuleCollider2D")
      .Field("size", &CapsuleCollider2D::size)
      .Field("direction", &CapsuleCollider2D::direction);
  RegisterCollider<PolygonCollider2D>("PolygonCollider2D")
      .Field("points", &PolygonCollider2D::points)
      .Field("usedAsBounds", &PolygonCollider2D::usedAsBounds);
  // These two add no fields; the composite's shape comes from the tiles.
  RegisterCollider<TilemapCollider2D>("TilemapCollider2D");
  RegisterCollider<CompositeCollider2D>("CompositeCollider2D");
}

}  // namespace engine
