/*
 * Ties the canvases and the EventSystem to the frame. PreUpdate and Render both try to hook
 * DrawCanvases into the RenderSystem as an overlay; once that has succeeded, Render leaves the
 * drawing to the overlay, so the canvases are not drawn twice. A drawing pass walks the canvases
 * in order, passes scale, alpha and layout to each graphic it draws, and tracks the device's clip
 * along the way.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
UiSystem* gCurrent = nullptr;
}

UiSystem::UiSystem() { gCurrent = this; }

UiSystem::~UiSystem() {
  // A newer UiSystem may have taken over as current, and destroying the older one must not clear
  // it.
  if (gCurrent == this) gCurrent = nullptr;
  Text::TrimCache(-1);
}

UiSystem* UiSystem::current() { return gCurrent; }

EventSystem* EventSystem::current() { return gCurrent ? &gCurrent->eventSystem() : nullptr; }

void UiSystem::AttachOverlay() {
  // An id of 0 means not attached yet, so the attempt repeats each frame until a RenderSystem
  // exists.
  if (overlayId_) return;
  Engine* e = Engine::TryGet();
  RenderSystem* rs = e ? e->GetSystem<RenderSystem>() : nullptr;
  if (!rs) return;
  // The overlay captures this and may be called after the system is gone. alive_ dies with the
  // system, which expires this weak pointer, so the callback tests it before touching this.
  std::weak_ptr<int> alive = alive_;
  overlayId_ = rs->AddOverlay(kOverlayOrder, [this, alive](RenderDevice& device) {
    if (!alive.expired()) DrawCanvases(device);
  });
}

void UiSystem::PreUpdate() {
  AttachOverlay();
  if (Engine* e = Engine::TryGet()) events_.Process(e->input());
}

void UiSystem::Render() {
  AttachOverlay();
  if (overlayId_) return;
  if (RenderDevice* dev = RenderDevice::Current(); dev && dev->isOpen()) DrawCanvases(*dev);
}

void UiSystem::EndFrame() { Text::TrimCache(); }

void UiSystem::DrawCanvases(RenderDevice& device) {
  UiDrawContext ctx{device, CanvasScaleFactor(), CanvasSize().y, 1};
  bool clipped = false;
  Rect currentClip, deviceClip;
  device.SetClip(nullptr);
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    WalkCanvas(*canvas, [&](const GraphicVisit& v) {
      if (!v.visible) return;
      bool wantClip = v.clip != nullptr;
      // The device clip is changed only when it differs from the last one set, so neighbouring
      // graphics under the same mask share one SetClip call.
      if (wantClip != clipped || (wantClip && !(*v.clip == currentClip))) {
        if (wantClip) {
          // The clip is y up in canvas units; the device wants window pixels, y down.
          currentClip = *v.clip;
          // With scale 2 and canvas height 600, a clip of x 10, y 100, w 200, h 50 becomes x 20, y
          // (600 - 100 - 50) * 2 = 900, w 400, h 100.
          deviceClip = {v.clip->x * ctx.scale, (ctx.canvasHeight - v.clip->y - v.clip->h) * ctx.scale,
                        v.clip->w * ctx.scale, v.clip->h * ctx.scale};
          device.SetClip(&deviceClip);
        } else {
          device.SetClip(nullptr);
        }
        clipped = wantClip;
      }
      if (v.clip && (v.clip->w <= 0 || v.clip->h <= 0)) return;
      ctx.alpha = v.alpha;
      v.graphic.Draw(ctx, v.layout);
    });
  }
  // Leaves the device unclipped for whatever draws next.
  device.SetClip(nullptr);
}

}  // namespace engine::ui
