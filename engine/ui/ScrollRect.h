#pragma once
// ScrollRect: a scroll view. Dragging anywhere inside it moves `content`
// (a RectTransform, usually a child of `viewport`) horizontally and/or
// vertically; released, the content keeps its speed and slows down
// (inertia), and past its bounds it springs back (Elastic) or stops at the
// edge (Clamped). Positions are canvas units with y up, like
// RectTransform::anchoredPosition; normalizedPosition is 0..1 per axis
// (0 = left / bottom edge of the content in view).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  const char* TypeName() const override { return "ScrollRect"; }

  Ref<RectTransform> content;
  /// The visible area; null uses this object's own RectTransform.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the spring takes to bring the content back inside (Elastic).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the speed kept after one second of free movement.
  float decelerationRate = 0.135f;
  /// Called with normalizedPosition whenever the content or the view moved.
  UiEvent<Vec2> onValueChanged;
  /// Called when a drag of this view begins and ends (after the view's own handling).
  UiEvent<PointerEventData&> onBeginDrag;
  UiEvent<PointerEventData&> onEndDrag;

  /// Content speed in canvas units per second, y up.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  /// 0..1 per axis: 0 shows the content's left / bottom edge.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* ViewRect() const;
  /// Recomputes the view and content bounds in the viewport's local space.
  void UpdateBounds();
  /// How far the content must move to be back inside after moving by `delta`.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedPosition(int axis, float value);

  Bounds viewBounds_, contentBounds_;

 private:
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  Vec2 prevPosition_{};
  Bounds prevViewBounds_, prevContentBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine::ui
