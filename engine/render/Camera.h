#pragma once
// Camera: an orthographic world camera at its object's position. It sees
// `orthographicSize` world units above and below its centre, draws the
// renderers on the layers of its culling mask, and renders into a rectangle
// of the canvas (its normalized viewport) or into a target texture (the
// minimap). Cameras draw in order of depth, lowest first.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class CameraClearFlags {
  SolidColor,  ///< fill the viewport with backgroundColor first
  Nothing,     ///< draw over whatever is there
};

class Camera : public Component {
 public:
  ~Camera() override;
  const char* TypeName() const override { return "Camera"; }

  float orthographicSize = 5;  ///< half the view height, world units
  Color backgroundColor = Color::Black();
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  LayerMask cullingMask = kAllLayers;  ///< layers this camera draws
  float depth = 0;                     ///< draw order among cameras, lowest first
  /// Viewport in 0..1 of the canvas (or target): x, y from the top left, w, h.
  Rect rect{0, 0, 1, 1};
  /// Draws into this texture instead of the canvas when set.
  std::shared_ptr<Texture> targetTexture;

  /// The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  /// Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  /// The rectangle drawn into, in canvas pixels (target pixels with a target).
  Rect PixelRect() const;
  /// Width over height of the view.
  float aspect() const;
  /// Size of the view in world units (width, height).
  Vec2 ViewSize() const;
  /// The world rectangle in view (the bounds of it when the camera is rotated).
  Rect ViewBounds() const;
  /// World units to canvas pixels (target pixels with a target), y down.
  Affine2 WorldToCanvasMatrix() const;
  /// A world point in canvas pixels (top-left origin).
  Vec2 WorldToScreenPoint(Vec2 world) const;
  /// A canvas pixel (top-left origin) as a world point.
  Vec2 ScreenToWorldPoint(Vec2 canvas) const;
  /// True when the canvas pixel is inside this camera's viewport.
  bool ContainsScreenPoint(Vec2 canvas) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister();
};

}  // namespace engine
