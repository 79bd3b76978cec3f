#pragma once
// EventSystem: turns the primary pointer into user-interface events. Each
// frame (before Update) it raycasts the canvases top-down (the highest
// sorting order first, then the last drawn element first) against graphics
// with raycastTarget, and sends to the components of the hit object or of
// its nearest parent that handles the event:
//   press:   OnPointerDown, then OnPointerUp on release, and OnPointerClick
//            when released over the same handler without a drag;
//   drag:    once the pointer moves kDragThreshold canvas units from the
//            press point and a drag handler is above the press, OnBeginDrag,
//            OnDrag each frame it moves, OnEndDrag on release. A press that
//            became a drag gets its OnPointerUp at once and is never a click,
//            so a button inside a scroll view is not clicked by a scroll.
// Handlers are mixin interfaces on components; only active, enabled
// components receive events. Handlers may destroy objects (deferred).
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Input;
class Component;
}  // namespace engine

namespace engine::ui {

class Graphic;
class Canvas;

/// Pointer travel, in canvas units, that turns a press into a drag.
constexpr float kDragThreshold = 10.f;

struct PointerEventData {
  Vec2 position;             ///< window pixels, top-left origin
  Vec2 canvasPosition;       ///< canvas units, top-left origin, y down
  Vec2 delta;                ///< window pixels moved since the last event
  Vec2 canvasDelta;          ///< canvas units moved since the last event, y down
  Vec2 pressPosition;        ///< window pixels where the press began
  Vec2 canvasPressPosition;  ///< canvas units where the press began, y down
  bool dragging = false;     ///< the press has turned into a drag
  bool eligibleForClick = false;
  Ref<GameObject> pointerPress;           ///< the object that took the press
  Ref<GameObject> pointerDrag;            ///< the object that takes the drag
  Ref<GameObject> pointerCurrentRaycast;  ///< the object under the pointer now
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Told on the press (before any drag) by the object that would take a drag:
/// a scroll view stops its inertia there.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
};

/// Every raycast target under a window pixel, topmost first.
std::vector<RaycastHit> RaycastAll(Vec2 windowPixel);
/// True when a window pixel is over any raycast target (invisible ones too).
bool IsPointerOverUI(Vec2 windowPixel);

class EventSystem {
 public:
  /// The event system of the running UiSystem, or null.
  static EventSystem* current();

  /// Reads this frame's pointer state and sends the events.
  void Process(const Input& input);
  /// True when a window pixel is over any raycast target (invisible ones too).
  bool IsPointerOverUI(Vec2 windowPixel) const { return ui::IsPointerOverUI(windowPixel); }
  /// True while the pointer is held after a press that landed on the interface.
  bool IsPressOnUI() const { return pressed_ && pressOnUi_; }
  /// The press in progress (valid while the pointer is held).
  const PointerEventData& pointer() const { return data_; }
  /// Ends the press in progress without a click (scene changes, pauses).
  void CancelPress();

 private:
  void Press(Vec2 windowPixel);
  void Move(Vec2 windowPixel);
  void Release(Vec2 windowPixel);
  void SetPosition(Vec2 windowPixel);

  PointerEventData data_;
  Ref<GameObject> clickHandler_;  // the click handler above the press
  bool pressed_ = false;
  bool pressOnUi_ = false;
};

}  // namespace engine::ui
