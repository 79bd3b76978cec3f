#pragma once
// Collision2D: what a contact callback is told about the other side of a
// touching pair of solid colliders.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// One point of a contact, in world space.
struct ContactPoint2D {
  Vec2 point;            ///< world units, between the two surfaces
  Vec2 normal;           ///< unit vector pointing away from the other collider, towards ours
  float separation = 0;  ///< world units; negative while the shapes overlap
};

struct Collision2D {
  Collider2D* collider = nullptr;         ///< the other collider
  Collider2D* otherCollider = nullptr;    ///< our collider (the one whose object is called)
  GameObject* gameObject = nullptr;       ///< the other collider's object (its tag tells what it is)
  Rigidbody2D* rigidbody = nullptr;       ///< the other collider's body; null for a collider without one
  Rigidbody2D* otherRigidbody = nullptr;  ///< our collider's body, or null
  Transform* transform = nullptr;         ///< the other body's transform, else the other collider's
  /// Contact points now; empty in OnCollisionExit2D.
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// Contact `index`; a zero contact (point and normal at the origin) when there is none.
  const ContactPoint2D& GetContact(int index) const {
    static const ContactPoint2D kNone{};
    return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)] : kNone;
  }
};

}  // namespace engine
