#pragma once
// RenderSystem: step 6 of the frame. Clears the canvas to black, then draws
// every enabled camera (cameras with a target texture first, so their
// pictures are fresh for the cameras that show them; then the screen cameras
// by depth, lowest first). Each camera draws the active renderers on its
// culling layers that overlap its view, back to front by sorting layer,
// sorting order, z (higher z is farther and drawn first) and tree order.
// Overlays (the UI canvas) are drawn after every camera. Presenting the
// frame is the application's job.
//
// Drawing can be switched off (headless runs draw only the frames someone
// reads, such as the screenshot's); nothing the simulation sees depends on it.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderer2D;
class RenderDevice;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(RenderDevice& device) : device_(device) {}

  void Render() override;
  /// Draws the current state now, whether or not drawing is on.
  void Draw();

  /// Whether step 6 draws; off, a frame costs only the simulation.
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  /// Whether quads are cut to each camera's pixels before they reach SDL
  /// (on; off only to compare the picture with the uncut drawing).
  void SetClipQuads(bool on) { clipQuads_ = on; }
  /// Frames drawn since this system was made.
  long framesDrawn() const { return framesDrawn_; }

  /// Adds a drawer called after the cameras, lowest `order` first (equal
  /// orders in the order added); returns an id for RemoveOverlay.
  int AddOverlay(int order, std::function<void(RenderDevice&)> draw);
  void RemoveOverlay(int id);

  RenderDevice& device() { return device_; }
  /// Renderers drawn in the last frame, over all cameras.
  int renderersDrawn() const { return renderersDrawn_; }
  /// Device draw calls made by the cameras in the last frame.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Item {
    Renderer2D* renderer;
    Rect bounds;  // world units
    float z;
    int sortingLayer, sortingOrder, treeIndex, layer;
  };
  struct Overlay {
    int id, order;
    std::function<void(RenderDevice&)> draw;
  };
  void Collect();
  void DrawCamera(Camera& camera);

  RenderDevice& device_;
  std::vector<Item> items_;
  std::vector<const Item*> visible_;
  std::vector<Overlay> overlays_;
  int nextOverlayId_ = 1;
  int renderersDrawn_ = 0;
  int drawCalls_ = 0;
  bool drawing_ = true;
  bool clipQuads_ = true;
  long framesDrawn_ = 0;
};

}  // namespace engine
