#pragma once
// Rigidbody2D: puts its object under 2D physics. Colliders on the object and
// on its children (down to the next Rigidbody2D) are the body's shapes.
// Values may be set before the body exists (templates set them before
// Awake); the physics system makes the body at its next step. The object's
// transform is the body's pose: moving it by code moves the body before the
// next step (keeping its velocity), and each step writes the pose back.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: a push over the step (newtons). Impulse: an instant change of momentum (newton seconds).
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;
  const char* TypeName() const override { return "Rigidbody2D"; }

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  /// Mass in kilograms, whatever the shapes' areas (default 1).
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  /// Multiple of the world's gravity (0, -9.81) applied to this body.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear velocity in world units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 unitsPerSecond);
  /// Angular velocity in degrees per second (counter-clockwise).
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Linear damping in 1/seconds (0: none).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  /// Angular damping in 1/seconds.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  /// When false the body and its colliders leave the world (no contacts, no queries).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  /// Continuous collision against other moving bodies (fast bodies do not tunnel).
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);
  /// When true the body never rotates.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  /// Pushes the body at its centre of mass; `force` in world axes (newtons, or newton seconds for Impulse).
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// As AddForce, with `force` in the body's own axes (its rotation applied).
  void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in newton metres (Force) or an angular impulse (Impulse), counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Kinematic (and dynamic) bodies: moves to the world point over the next
  /// step, pushing what it meets, instead of teleporting. World units.
  void MovePosition(Vec2 worldPosition);
  /// As MovePosition, for the world rotation in degrees.
  void MoveRotation(float worldDegrees);
  /// World position of the body in world units (the object's position before the first step).
  Vec2 position() const;
  /// World rotation of the body in degrees.
  float rotation() const;
  /// World position of the centre of mass, world units.
  Vec2 worldCenterOfMass() const;
  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  void Awake() override;
  /// Removes the body at once; overrides must call the base.
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsSystem;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.f;
  float gravityScale_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  bool continuous_ = false;
  bool freezeRotation_ = false;
  Vec2 velocity_;              // until the body exists
  float angularVelocity_ = 0;  // degrees per second, until the body exists
  Vec2 pendingForce_;          // forces asked for before the body existed
  float pendingTorque_ = 0;

  PhysicsSystem* system_ = nullptr;
  uint64_t id_ = 0;
  b2Body* body_ = nullptr;
  Vec2 lastPos_;  // world pose last written to (or read from) the transform
  float lastDeg_ = 0;
  bool massDirty_ = true;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vec2 movePosition_;
  float moveRotation_ = 0;
  Vec2 velocityBeforeMove_;
  float angularBeforeMove_ = 0;
  bool restoreAfterMove_ = false;
  int depth_ = 0;
  Affine2 frameScale_;  // the object's scale (and mirroring) in the body's frame
  Vec2 bodyPos_;        // body pose last written back, radians for the angle
  float bodyAngle_ = 0;
};

}  // namespace engine
