#pragma once
// UiSystem: the user interface's part of the frame. Before Update it runs the
// EventSystem on the frame's pointer; after the world has been drawn it draws
// every canvas (see Canvas.h for the order). Added by the app after the
// RenderSystem, so canvases always cover the world: when a RenderSystem is
// present the canvases are drawn as its overlay, after every camera.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RenderDevice;
}

namespace engine::ui {

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The running engine's UiSystem, or null.
  static UiSystem* current();
  EventSystem& eventSystem() { return events_; }

  void PreUpdate() override;
  /// Draws the canvases onto the current render device, unless they are drawn
  /// as an overlay of the world's render pass.
  void Render() override;
  void EndFrame() override;
  /// Draws every active canvas of every loaded scene onto `device`.
  void DrawCanvases(RenderDevice& device);
  /// Overlay order of the canvases in the RenderSystem (after lower orders).
  static constexpr int kOverlayOrder = 100;

 private:
  void AttachOverlay();

  EventSystem events_;
  int overlayId_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the overlay checks it is still wanted
};

}  // namespace engine::ui
