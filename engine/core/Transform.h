#pragma once
// Transform: position, z rotation (degrees) and scale of a GameObject, local
// to its parent; world values are derived through the parent chain.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // ---- local values --------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  /// Local z rotation in degrees (counter-clockwise).
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // ---- world values -----------------------------------------------------------
  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World z rotation in degrees.
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// World scale as far as it can be expressed without skew.
  Vec2 lossyScale() const;
  /// Local-to-world map in the xy plane.
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  /// Unit x and y axes of this transform in world space.
  Vec2 right() const;
  Vec2 up() const;
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  // ---- hierarchy ---------------------------------------------------------------
  Transform* parent() const;
  /// Moves under `parent` (nullptr: a root of the same scene). With
  /// `keepWorld` the world position, rotation and scale stay as they were.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  /// Child by name, or by a path of names ("dir/PlayerGo"); inactive included.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;

 private:
  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
