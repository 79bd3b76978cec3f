#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
RenderDevice* gCurrent = nullptr;

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(Clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

RenderDevice* RenderDevice::Current() { return gCurrent; }

RenderDevice::~RenderDevice() { Close(); }

bool RenderDevice::Open(const Options& options) {
  options_ = options;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LOG_ERROR("video cannot start: %s", SDL_GetError());
    return false;
  }
  int flags = IMG_INIT_PNG;
  if ((IMG_Init(flags) & flags) != flags) LOG_WARN("PNG support missing: %s", IMG_GetError());

  const bool sizeGiven = options.windowWidth > 0 && options.windowHeight > 0;
  int winW = sizeGiven ? options.windowWidth : options.width, winH = sizeGiven ? options.windowHeight : options.height;
  Uint32 winFlags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) {
    winFlags |= SDL_WINDOW_HIDDEN;
    // Headless frames are read back, never shown: presenting the software
    // canvas through an emulated GL window would only cost time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    winFlags |= SDL_WINDOW_RESIZABLE;
    // Fit a 9:16 window to the display, at most 90 % of its height.
    SDL_DisplayMode mode;
    if (!sizeGiven && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
      int maxH = int(mode.h * 0.9f);
      if (winH > maxH) {
        winW = winW * maxH / winH;
        winH = maxH;
      }
    }
  }
  if (!options.headless && options.fullscreen) winFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int winX = options.hasWindowPosition ? options.windowX : int(SDL_WINDOWPOS_CENTERED);
  const int winY = options.hasWindowPosition ? options.windowY : int(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(options.title.c_str(), winX, winY, winW, winH, winFlags);
  if (!window_) {
    LOG_ERROR("window cannot open: %s", SDL_GetError());
    return false;
  }
  Uint32 rflags = options.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    LOG_ERROR("renderer cannot start: %s", SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_RenderSetLogicalSize(renderer_, options.width, options.height);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  gCurrent = this;
  return true;
}

void RenderDevice::Close() {
  if (gCurrent == this) gCurrent = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void RenderDevice::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  if (!target_) {
    // The window: black bars where it is wider or taller than the canvas,
    // the colour on the canvas itself (a fill keeps to the canvas).
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (c.r != 0 || c.g != 0 || c.b != 0) FillRect({0, 0, float(options_.width), float(options_.height)}, color);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void RenderDevice::Present() { SDL_RenderPresent(renderer_); }

void RenderDevice::DrawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
  if (!renderer_ || vertexCount <= 0) return;
  thread_local std::vector<SDL_Vertex> sdlVerts;
  sdlVerts.resize(size_t(vertexCount));
  bool faded = false;
  for (int i = 0; i < vertexCount; ++i) {
    const RenderVertex& v = vertices[i];
    sdlVerts[size_t(i)] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    faded |= sdlVerts[size_t(i)].color.a != 255;
  }
  // An opaque picture drawn at full alpha covers what is under it: no blending.
  if (texture) texture->UseBlending(faded || !texture->opaque());
  SDL_RenderGeometry(renderer_, texture ? texture->sdl() : nullptr, sdlVerts.data(), vertexCount, indices, indexCount);
}

void RenderDevice::DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color) {
  RenderVertex v[4] = {{corners[0], {uv.x, uv.y}, color},
                       {corners[1], {uv.x + uv.w, uv.y}, color},
                       {corners[2], {uv.x + uv.w, uv.y + uv.h}, color},
                       {corners[3], {uv.x, uv.y + uv.h}, color}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, 4, idx, 6);
}

void RenderDevice::FillRect(Rect r, Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
}

void RenderDevice::SetTarget(Texture* target) {
  target_ = target;
  SDL_SetRenderTarget(renderer_, target ? target->sdl() : nullptr);
  if (!target) SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
}

void RenderDevice::SetClip(const Rect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect sr{int(r->x), int(r->y), int(r->w), int(r->h)};
  SDL_RenderSetClipRect(renderer_, &sr);
}

bool RenderDevice::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  // Read the whole output, letterbox bars included, not the logical viewport.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0;
  SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
  if (!ok) {
    LOG_ERROR("screenshot cannot read pixels: %s", SDL_GetError());
    SDL_FreeSurface(shot);
    return false;
  }
  bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!saved) LOG_ERROR("screenshot '%s' cannot be written: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(shot);
  return saved;
}

Vec2 RenderDevice::CanvasToWindow(Vec2 p) const {
  if (!renderer_) return p;
  int wx = 0, wy = 0;
  SDL_RenderLogicalToWindow(renderer_, p.x, p.y, &wx, &wy);
  return {float(wx), float(wy)};
}

Rect RenderDevice::CanvasInWindow() const {
  Vec2 a = CanvasToWindow({0, 0});
  Vec2 b = CanvasToWindow({float(options_.width), float(options_.height)});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool RenderDevice::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool RenderDevice::ToggleFullscreen() {
  if (!window_) return false;
  const bool full = !isFullscreen();
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    LOG_WARN("full screen cannot be %s: %s", full ? "entered" : "left", SDL_GetError());
  return isFullscreen();
}

Vec2 RenderDevice::WindowToCanvas(Vec2 p) const {
  if (!renderer_) return p;
  float lx = p.x, ly = p.y;
  SDL_RenderWindowToLogical(renderer_, int(p.x), int(p.y), &lx, &ly);
  return {lx, ly};
}

}  // namespace engine
