#pragma once
// FollowCamera: on the camera's object, moves the camera toward a target in
// LateUpdate (after every routine and Update of the frame) and keeps the
// whole view inside a confining polygon. For an axis-aligned rectangle the
// view stays exactly inside; for other shapes the view is kept inside the
// shape's bounding box and its centre is then pulled inside the shape. On
// an axis where the view is larger than the bounds, the view is centred.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class FollowCamera : public Component {
 public:
  const char* TypeName() const override { return "FollowCamera"; }

  Vec2 followOffset{0, 0};  ///< world units added to the target's position
  float smoothTime = 0;     ///< seconds to catch up (about); 0 snaps every frame

  /// The transform followed (null: stay).
  void SetTarget(Transform* target);
  Transform* target() const;
  /// A point to look at instead of the target, for this frame only (world units).
  void SetLookAhead(Vec2 world);
  void ClearLookAhead() { hasLookAhead_ = false; }

  /// The confining polygon in world units (three points or more; fewer: none).
  void SetBounds(std::vector<Vec2> worldPolygon);
  void ClearBounds() { SetBounds({}); }
  const std::vector<Vec2>& bounds() const { return bounds_; }
  /// The view centre nearest to `centre` that keeps the view inside the
  /// bounds, for the view size of the camera on this object (world units).
  Vec2 Confine(Vec2 centre) const;
  /// Jumps to the confined aim point at once, dropping the smoothing speed.
  void SnapToTarget();

  void LateUpdate() override;

 private:
  Vec2 AimPoint() const;
  Vec2 HalfView() const;

  Ref<GameObject> target_;
  bool hasLookAhead_ = false;
  Vec2 lookAhead_{};
  std::vector<Vec2> bounds_;
  Rect boundsBox_{};
  bool boundsIsBox_ = false;
  Vec2 velocity_{};  // world units per second, for the smoothing
};

}  // namespace engine
