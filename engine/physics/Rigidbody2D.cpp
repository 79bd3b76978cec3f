/*
 * Holds a body's settings in members and, once the Box2D body exists, forwards those that Box2D
 * can take at once. Awake registers with the physics system; OnDestroy and the destructor
 * unregister while system_ is set. Reads of pose and velocity prefer the live body and fall back
 * to the transform or the stored value. Mass, the simulated flag and move requests are only
 * recorded here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody2D::Awake() {
  if (auto* s = PhysicsSystem::Get()) s->Register(*this);
}

void Rigidbody2D::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody2D::OnTransformParentChanged() {
  if (system_) system_->MarkHierarchyChanged();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (body_) {
    body_->SetType(ToB2(type));
    // Box2D recomputes mass from the fixtures when the type changes, so the configured mass has to
    // be applied again.
    massDirty_ = true;
  }
}

void Rigidbody2D::SetMass(float kilograms) {
  // Zero or negative mass becomes 0.0001 kg, which keeps the division in AddForce finite.
  mass_ = kilograms > 0 ? kilograms : 1e-4f;
  massDirty_ = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

// velocity_ is not refreshed from the simulation, so it counts only while there is no body.
Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(engine::ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetDrag(float perSecond) {
  drag_ = perSecond;
  if (body_) body_->SetLinearDamping(perSecond);
}

void Rigidbody2D::SetAngularDrag(float perSecond) {
  angularDrag_ = perSecond;
  if (body_) body_->SetAngularDamping(perSecond);
}

void Rigidbody2D::SetSimulated(bool on) { simulated_ = on; }  // applied at the next step

void Rigidbody2D::SetContinuous(bool on) {
  continuous_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);
    // Changing fixed rotation also makes Box2D recompute the mass from the fixtures.
    massDirty_ = true;
  }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    // With no body yet, an impulse becomes velocity using the mass at this moment: 6 newton
    // seconds on 2 kg adds 3 units per second. Forces add up in pendingForce_ instead.
    if (mode == ForceMode2D::Impulse)
      velocity_ += force / mass_;
    else
      pendingForce_ += force;
    return;
  }
  // Passing true wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
  else
    body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
  float rad = rotation() * kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  // Rotates the force into world axes: at 90 degrees, (1, 0) becomes (0, 1).
  AddForce({c * force.x - s * force.y, s * force.x + c * force.y}, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    if (mode == ForceMode2D::Force) pendingTorque_ += torque;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  // A separate flag is needed because (0, 0) is a valid target; a later call replaces a target
  // still waiting.
  hasMovePosition_ = true;
  movePosition_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  hasMoveRotation_ = true;
  moveRotation_ = worldDegrees;
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and accumulated forces of a body put to sleep.
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
