#pragma once
// Canvas: a screen-space overlay drawn after the world. Its rectangle is the
// whole window in canvas units; the scaler keeps the width at 720 units
// (canvas units = window pixels * 720 / window width), so the height follows
// the window's aspect (1280 at the default 720x1280 window).
//
// Every active Canvas of every loaded scene is drawn: lower sortingOrder
// first, then scenes in load order (the DontDestroyOnLoad scene last), then
// objects in hierarchy order. A Canvas below another Canvas is a plain
// element of the outer one. Inside a canvas, elements draw parent before
// child, sibling after sibling; the last drawn is on top for pointer events.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// The scaler's reference width in canvas units.
constexpr float kReferenceWidth = 720.f;

/// The window size in pixels the interface lays out for: the render device's
/// canvas when one is open, else 720x1280.
Vec2 ScreenSize();
/// Window pixels per canvas unit (window width / 720).
float CanvasScaleFactor();
/// Canvas size in canvas units (720 wide).
Vec2 CanvasSize();
/// Window pixel (top-left origin) to canvas units (top-left origin, y down).
Vec2 WindowToCanvas(Vec2 windowPixel);
/// Canvas units (top-left origin, y down) to window pixels.
Vec2 CanvasToWindow(Vec2 canvasPoint);

class Canvas : public Component {
 public:
  const char* TypeName() const override { return "Canvas"; }
  /// Canvases with a higher order draw on top and get pointer events first.
  int sortingOrder = 0;

  /// True when no Canvas is above this one (it covers the whole screen).
  bool isRootCanvas() const;
  /// The placement of the whole-screen rectangle (pivot at its centre).
  static UiLayout RootLayout();
};

/// Fades and disables a subtree: alpha multiplies every graphic below;
/// with blocksRaycasts off nothing below takes pointer events; with
/// interactable off buttons below ignore presses.
class CanvasGroup : public Component {
 public:
  const char* TypeName() const override { return "CanvasGroup"; }
  float alpha = 1;  ///< 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Clips drawing and pointer events of its children to its own rectangle
/// (the viewport of a scroll view). Rotation is ignored for the clip.
class RectMask2D : public Component {
 public:
  const char* TypeName() const override { return "RectMask2D"; }
};

/// A clip like RectMask2D whose own graphic can be hidden (showMaskGraphic).
class Mask : public RectMask2D {
 public:
  const char* TypeName() const override { return "Mask"; }
  bool showMaskGraphic = true;
};

/// True when the subtree at `go` takes presses: every CanvasGroup above it is
/// interactable.
bool GroupsAllowInteraction(const GameObject& go);

}  // namespace engine::ui
