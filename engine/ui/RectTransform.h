#pragma once
// RectTransform: where a user-interface element sits inside its parent's
// rectangle, with the same meaning as the editor-built layouts the game's
// screens come from:
//   - anchorMin/anchorMax: 0..1 fractions of the parent rectangle (x right,
//     y UP from the parent's bottom edge);
//   - pivot: 0..1 of the element's own rectangle, y UP from its bottom edge;
//   - anchoredPosition: canvas units from the anchor reference point to the
//     pivot, y UP (a positive y moves the element up the screen);
//   - sizeDelta: canvas units added to the anchors' span (the size itself
//     when both anchors coincide).
// The object's Transform supplies the local rotation (degrees) and the local
// scale; the RectTransform writes the pivot position into the Transform's
// local position and adopts a local position written there by game code.
//
// Canvas units: the canvas is 720 units wide (the scaler's reference width);
// canvas units = window pixels * 720 / window width. Everything this header
// returns in canvas units (CanvasRect, GetWorldCorners) has its origin at the
// top left of the screen with y growing DOWN, like window pixels.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

/// An element's placement: its local rectangle and the map from its local
/// space to the canvas. Both y UP; the canvas origin is its bottom left.
struct UiLayout {
  Affine2 toCanvas;  ///< local canvas units (origin at the pivot) to canvas units, y up
  Rect rect;         ///< local rectangle relative to the pivot, canvas units, y up
};

class RectTransform : public Component {
 public:
  const char* TypeName() const override { return "RectTransform"; }

  Vec2 anchorMin() const { return anchorMin_; }
  /// 0..1 of the parent rectangle, y up.
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// 0..1 of the parent rectangle, y up.
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  Vec2 pivot() const { return pivot_; }
  /// 0..1 of this rectangle, y up.
  void SetPivot(Vec2 v) { pivot_ = v; }
  /// Canvas units from the anchor reference point to the pivot, y up.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  /// Canvas units added to the anchors' span.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  /// Lower-left corner relative to the lower-left anchor, canvas units, y up.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  /// Upper-right corner relative to the upper-right anchor, canvas units, y up.
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);
  /// Sets the size along one axis (0 = x, 1 = y) in canvas units, keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Sets anchors, pivot, position and size in one call (layout code, tests).
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

  /// Local rectangle relative to the pivot, canvas units, y up (size = w, h).
  Rect rect();
  /// The canvas this element is drawn on, or null when it is not under one.
  Canvas* canvas() const;
  /// Axis-aligned bounds on the canvas: canvas units, origin top left, y down.
  Rect CanvasRect();
  /// Corners on the canvas in canvas units (top-left origin, y down), in the
  /// order bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]);
  /// Centre of the rectangle in window pixels (origin top left).
  Vec2 ScreenCenter();
  /// Maps a window pixel to this element's local space (canvas units, y up,
  /// origin at the pivot). False when the element is not on a canvas.
  bool ScreenPointToLocal(Vec2 windowPixel, Vec2& local);
  /// True when a window pixel falls inside the (possibly rotated) rectangle.
  bool ContainsScreenPoint(Vec2 windowPixel);

  /// Placement of `go` on its canvas; false when no canvas is above it.
  static bool LayoutOf(GameObject& go, UiLayout& out);
  /// Placement of a child from its parent's placement (the per-frame walk).
  static UiLayout ChildLayout(GameObject& child, const UiLayout& parent);

 private:
  UiLayout Place(const UiLayout& parent);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  // The local position last written into the Transform; a different value
  // there means game code moved the object through its Transform.
  Vec2 writtenLocal_{};
  bool anchoredSet_ = false;
  bool hasParentRect_ = false;
  Vec2 lastAnchorRef_{};
};

/// Window-pixel centre of the element at an object (its RectTransform, else
/// its first child with one). False when it is not on a canvas.
bool ScreenCenterOf(GameObject& go, Vec2& windowPixel);
/// The same for an object path ("Scene:frame/ui/btn" or "frame/ui/btn"); the
/// first active match in the topmost scene. Fits InputScript's Locator.
bool ScreenCenterOfPath(const std::string& path, Vec2& windowPixel);

}  // namespace engine::ui
