#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
RenderDevice* gCurrent = nullptr;

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(Clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The name of the OpenGL implementation behind an OpenGL renderer when it
// rasterises on the processor; empty for a graphics card or another renderer.
std::string SoftwareGlName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return {};
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR", "lavapipe"})
    if (text.find(soft) != std::string::npos) return text;
  return {};
}

// True when the environment tells Mesa to draw OpenGL on the processor.
bool SoftwareGlAsked() {
  const char* always = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (always && *always && std::strcmp(always, "0") != 0 && std::strcmp(always, "false") != 0) return true;
  const char* gallium = SDL_getenv("GALLIUM_DRIVER");
  return gallium && (std::strcmp(gallium, "llvmpipe") == 0 || std::strcmp(gallium, "softpipe") == 0);
}
}  // namespace

RenderDevice* RenderDevice::Current() { return gCurrent; }

RenderDevice::RenderDevice() = default;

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
  const bool driverChosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!options.headless) {
    // SDL's OpenGL renderer compiles a dozen shader programs as it starts
    // (most of them for video formats); our pictures need none of them, and
    // its fixed pipeline draws them the same (one less set of compiled
    // programs kept, several MB where OpenGL is drawn in software).
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    // Mesa's software rasteriser starts a thread per core and wakes them all
    // for every drawing; a window that mostly draws a few small rectangles
    // does better with two (unless the player chose otherwise).
    if (SoftwareGlAsked()) SDL_setenv("LP_NUM_THREADS", "2", 0);
  }
  if (!options.headless && !driverChosen && SoftwareGlAsked()) {
    // Told OpenGL is drawn in software: no need to start it to find out.
    LOG_INFO("OpenGL is drawn in software here (as the environment asks): the window uses SDL's software renderer");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    rflags = SDL_RENDERER_SOFTWARE;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ && !options.headless && !driverChosen) {
    // OpenGL drawn by the processor (no graphics card, a virtual display)
    // costs far more than SDL's own software renderer, which copies our
    // pictures one to one: use that instead.
    if (const std::string gl = SoftwareGlName(renderer_); !gl.empty()) {
      LOG_INFO("OpenGL is drawn in software here (%s): the window uses SDL's software renderer", gl.c_str());
      SDL_DestroyRenderer(renderer_);
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    LOG_ERROR("renderer cannot start: %s", SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_RenderSetLogicalSize(renderer_, options.width, options.height);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  copies_ = std::make_unique<ScaledCopyCache>();
  // LEAPSTONE_SCALED_DRAW=1 draws every quad as SDL scales it, as before the
  // one-to-one copies (to compare pictures and times).
  const char* scaled = SDL_getenv("LEAPSTONE_SCALED_DRAW");
  exactCopies_ = software_ && !(scaled && scaled[0] == '1');
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  gCurrent = this;
  return true;
}

void RenderDevice::Close() {
  if (copies_) copies_->Clear();
  if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
  canvasTexture_ = nullptr;
  if (gCurrent == this) gCurrent = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void RenderDevice::Clear(Color color) {
  if (options_.retained) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Clear;
    d.color = color;
    Record(d);
    return;
  }
  ClearNow(color);
}

void RenderDevice::ClearNow(Color color) {
  SDL_Color c = ToSdl(color);
  if (!target_ && intoCanvas_) {
    // The kept canvas has no bars: its colour everywhere, or inside the
    // rectangle drawn again (a clear takes no notice of the clip).
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (!replayClip_) {
      SDL_RenderClear(renderer_);
      return;
    }
    const SDL_Rect r{replayClip_->x, replayClip_->y, replayClip_->w, replayClip_->h};
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ClipNow(currentClip_.w >= 0 ? &currentClip_ : nullptr);
    return;
  }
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

bool RenderDevice::Present() {
  if (!renderer_) return false;
  if (!options_.retained) {
    SDL_RenderPresent(renderer_);
    ++redraws_.presented;
    return true;
  }
  Commit();
  if (!needsPresent_ || !canvasTexture_) return false;
  // The kept canvas, pixel for pixel, where the window shows the canvas.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect all{0, 0, options_.width, options_.height};
  SDL_RenderCopy(renderer_, canvasTexture_, nullptr, &all);
  SDL_RenderPresent(renderer_);
  needsPresent_ = false;
  ++redraws_.presented;
  return true;
}

void RenderDevice::Invalidate(bool redraw) {
  needsPresent_ = true;
  if (redraw) canvas_.Invalidate();
}

void RenderDevice::Record(const DrawCommand& command) {
  DrawCommand d = command;
  d.onCanvas = recordingOnCanvas_;
  if (d.kind == DrawCommand::Kind::Target) d.onCanvas = d.texture == nullptr;
  if (d.texture) d.textureId = d.texture->id();
  recording_.commands.push_back(d);
}

bool RenderDevice::FitCanvasTexture() {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
  // The canvas's pixels in the window, as SDL's logical size places them.
  const float cw = float(options_.width), ch = float(options_.height);
  int w = outW, h = outH;
  const float want = cw / ch, real = float(outW) / float(outH);
  if (std::fabs(want - real) >= 0.0001f) {
    if (want > real)
      h = int(std::floor(ch * float(outW) / cw));
    else
      w = int(std::floor(cw * float(outH) / ch));
  }
  w = std::max(1, w), h = std::max(1, h);
  if (!canvasTexture_ || w != canvasW_ || h != canvasH_) {
    if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
    // The software renderer's window is RGB888: a canvas of the same kind is copied as it is.
    const Uint32 format = software_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    canvasTexture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvasTexture_) {
      LOG_WARN("the window's canvas cannot be kept (%s); every frame is drawn in full", SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(canvasTexture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvasTexture_, SDL_ScaleModeNearest);
    canvasW_ = w, canvasH_ = h;
    canvas_.Invalidate();
  }
  canvasScale_ = {float(w) / cw, float(h) / ch};
  return true;
}

void RenderDevice::Commit() {
  if (recording_.empty()) return;
  if (!FitCanvasTexture()) {
    // No canvas to keep: drawn straight into the window from now on.
    options_.retained = false;
    Replay(recording_, nullptr);
    recording_.Clear();
    recordingOnCanvas_ = true;
    return;
  }
  const double now = options_.clock ? options_.clock()
                                    : double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
  const bool hold = options_.driftHold > 0 && lastDrawn_ >= 0 && now - lastDrawn_ < options_.driftHold;
  const RetainedCanvas::Change change =
      canvas_.Update(recording_, canvasScale_, {float(canvasW_), float(canvasH_)}, hold);
  recording_.Clear();
  recordingOnCanvas_ = true;
  if (change.full || !change.dirty.empty()) lastDrawn_ = now;
  if (change.full) {
    Replay(canvas_.shown(), nullptr);
    ++redraws_.full;
  } else if (!change.dirty.empty()) {
    for (const PixelRect& r : change.dirty) Replay(canvas_.shown(), &r);
    ++redraws_.partial;
  } else {
    ++redraws_.skipped;
    if (change.held) ++redraws_.held;
    return;
  }
  needsPresent_ = true;
  if (copies_) copies_->FrameDone();
}

void RenderDevice::Replay(const DrawList& list, const PixelRect* within) {
  const bool canvas = options_.retained && canvasTexture_;
  intoCanvas_ = canvas;
  replayClip_ = canvas ? within : nullptr;
  target_ = nullptr;
  currentClip_ = {0, 0, -1, -1};
  SDL_SetRenderTarget(renderer_, canvas ? canvasTexture_ : nullptr);
  if (!canvas) SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
  ClipNow(nullptr);
  for (const DrawCommand& d : list.commands) {
    if (within && !d.onCanvas) continue;  // a camera's target: unchanged, still drawn
    switch (d.kind) {
      case DrawCommand::Kind::Clear:
        ClearNow(d.color);
        break;
      case DrawCommand::Kind::Fill:
        FillNow(d.rect, d.color);
        break;
      case DrawCommand::Kind::Triangles:
        TrianglesNow(d.texture, list.vertices.data() + d.firstVertex, d.vertexCount,
                     list.indices.data() + d.firstIndex, d.indexCount);
        break;
      case DrawCommand::Kind::Target:
        TargetNow(const_cast<Texture*>(d.texture));
        break;
      case DrawCommand::Kind::Clip:
        ClipNow(d.hasRect ? &d.rect : nullptr);
        break;
    }
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  target_ = nullptr;
  intoCanvas_ = false;
  replayClip_ = nullptr;
  clippedAway_ = false;
}

void RenderDevice::DrawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
  if (!renderer_ || vertexCount <= 0) return;
  if (options_.retained) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Triangles;
    d.texture = texture;
    d.firstVertex = int(recording_.vertices.size());
    d.vertexCount = vertexCount;
    d.firstIndex = int(recording_.indices.size());
    d.indexCount = indexCount;
    recording_.vertices.insert(recording_.vertices.end(), vertices, vertices + vertexCount);
    recording_.indices.insert(recording_.indices.end(), indices, indices + indexCount);
    Record(d);
    return;
  }
  TrianglesNow(texture, vertices, vertexCount, indices, indexCount);
}

void RenderDevice::TrianglesNow(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
  if (vertexCount <= 0 || clippedAway_) return;
  if (texture && !texture->sdl()) return;  // a picture without pixels draws nothing
  if (intoCanvas_ && !target_) {
    // Canvas units to the kept canvas's pixels.
    thread_local std::vector<RenderVertex> scaled;
    scaled.assign(vertices, vertices + vertexCount);
    for (RenderVertex& v : scaled) v.position = {v.position.x * canvasScale_.x, v.position.y * canvasScale_.y};
    vertices = scaled.data();
  }
  if (exactCopies_ && texture)
    DrawAsCopies(texture, vertices, vertexCount, indices, indexCount);
  else
    DrawGeometry(texture, vertices, vertexCount, indices, indexCount);
}

void RenderDevice::DrawGeometry(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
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

namespace {

constexpr float kAxisSlack = 1e-3f;  // canvas pixels: an edge this close to level is level

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A quad as DrawQuad lays it out (corners a b c d: top-left, top-right,
// bottom-right, bottom-left of the texture) that stands upright on the
// canvas, with one colour: where it goes in whole pixels, which texels it
// shows and whether they are mirrored. False for anything else.
bool UprightCopy(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                 float texW, float texH, SDL_Rect& src, SDL_Rect& dst, int& flip) {
  auto level = [](float p, float q) { return std::fabs(p - q) <= kAxisSlack; };
  if (!level(a.position.y, b.position.y) || !level(b.position.x, c.position.x) ||
      !level(c.position.y, d.position.y) || !level(d.position.x, a.position.x))
    return false;
  if (a.uv.y != b.uv.y || b.uv.x != c.uv.x || c.uv.y != d.uv.y || d.uv.x != a.uv.x) return false;
  if (!Same(a.color, b.color) || !Same(a.color, c.color) || !Same(a.color, d.color)) return false;
  const bool leftFirst = a.position.x <= b.position.x, topFirst = a.position.y <= d.position.y;
  const float left = std::min(a.position.x, b.position.x), right = std::max(a.position.x, b.position.x);
  const float top = std::min(a.position.y, d.position.y), bottom = std::max(a.position.y, d.position.y);
  const float uLeft = leftFirst ? a.uv.x : b.uv.x, uRight = leftFirst ? b.uv.x : a.uv.x;
  const float vTop = topFirst ? a.uv.y : d.uv.y, vBottom = topFirst ? d.uv.y : a.uv.y;
  flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
  dst.x = int(std::lround(left));
  dst.y = int(std::lround(top));
  dst.w = int(std::lround(right)) - dst.x;
  dst.h = int(std::lround(bottom)) - dst.y;
  const int tw = int(texW), th = int(texH);
  const int sx0 = std::clamp(int(std::lround(std::min(uLeft, uRight) * texW)), 0, tw);
  const int sx1 = std::clamp(int(std::lround(std::max(uLeft, uRight) * texW)), 0, tw);
  const int sy0 = std::clamp(int(std::lround(std::min(vTop, vBottom) * texH)), 0, th);
  const int sy1 = std::clamp(int(std::lround(std::max(vTop, vBottom) * texH)), 0, th);
  // A sliver of less than one texel still shows the texel it lies in.
  src.x = std::min(sx0, tw - 1);
  src.y = std::min(sy0, th - 1);
  src.w = std::max(1, sx1 - src.x);
  src.h = std::max(1, sy1 - src.y);
  return true;
}

}  // namespace

void RenderDevice::DrawAsCopies(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
  pending_.clear();
  pendingIndices_.clear();
  int outW = options_.width, outH = options_.height;
  if (intoCanvas_) outW = canvasW_, outH = canvasH_;
  if (target_) outW = target_->width(), outH = target_->height();
  const float texW = float(texture->width()), texH = float(texture->height());
  auto keep = [&](int from, int count) {  // triangles drawn as they are, in their turn
    for (int k = 0; k < count; ++k) {
      const int i = indices[from + k];
      if (i < 0 || i >= vertexCount) continue;
      pendingIndices_.push_back(int(pending_.size()));
      pending_.push_back(vertices[i]);
    }
  };
  int at = 0;
  while (at < indexCount) {
    const bool quad = at + 6 <= indexCount && indices[at + 3] == indices[at] && indices[at + 4] == indices[at + 2];
    if (!quad) {
      keep(at, std::min(3, indexCount - at));
      at += 3;
      continue;
    }
    const int ia = indices[at], ib = indices[at + 1], ic = indices[at + 2], id = indices[at + 5];
    SDL_Rect src, dst;
    int flip = 0;
    if (std::min({ia, ib, ic, id}) < 0 || std::max({ia, ib, ic, id}) >= vertexCount ||
        !UprightCopy(vertices[ia], vertices[ib], vertices[ic], vertices[id], texW, texH, src, dst, flip)) {
      keep(at, 6);
      at += 6;
      continue;
    }
    at += 6;
    if (dst.w <= 0 || dst.h <= 0 || dst.x >= outW || dst.y >= outH || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)
      continue;  // nothing of it shows
    const bool same = src.w == dst.w && src.h == dst.h && flip == 0;
    const bool large = !same && dst.w * dst.h > ScaledCopyCache::kMaxPixels;
    SDL_Texture* from = texture->sdl();
    SDL_Rect fromRect = src;
    if (large) {
      // Too large to keep a copy of: scaled by a blit as it is drawn. Never
      // as two triangles: SDL's software triangle filler reads texels outside
      // a picture this large when it scales it (a backdrop of 720x1280 shrunk
      // onto a 720x1000 screen read far outside its pixels).
      FlushPending(texture);
      const SDL_Color c = ToSdl(vertices[ia].color);
      texture->UseBlending(c.a != 255 || !texture->opaque());
      SDL_SetTextureColorMod(from, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(from, c.a);
      SDL_RenderCopyEx(renderer_, from, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
      SDL_SetTextureColorMod(from, 255, 255, 255);
      SDL_SetTextureAlphaMod(from, 255);
      continue;
    }
    if (!same) {
      FlushPending(texture);
      const auto madeBefore = copies_->made();
      from = copies_->Get(renderer_, {texture, src.x, src.y, src.w, src.h, dst.w, dst.h, flip});
      // Making one drew into a texture of its own: the window's canvas again.
      if (copies_->made() != madeBefore && !target_ && !intoCanvas_)
        SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
      if (!from) {
        keep(at - 6, 6);
        continue;
      }
      fromRect = {0, 0, dst.w, dst.h};
    }
    FlushPending(texture);
    const SDL_Color c = ToSdl(vertices[ia].color);
    const bool blend = c.a != 255 || !texture->opaque();
    if (from == texture->sdl()) {
      texture->UseBlending(blend);
    } else {
      SDL_SetTextureBlendMode(from, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    SDL_SetTextureColorMod(from, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(from, c.a);
    SDL_RenderCopy(renderer_, from, &fromRect, &dst);
    if (from == texture->sdl()) {
      SDL_SetTextureColorMod(from, 255, 255, 255);
      SDL_SetTextureAlphaMod(from, 255);
    }
  }
  FlushPending(texture);
}

void RenderDevice::FlushPending(const Texture* texture) {
  if (pendingIndices_.empty()) return;
  DrawGeometry(texture, pending_.data(), int(pending_.size()), pendingIndices_.data(), int(pendingIndices_.size()));
  pending_.clear();
  pendingIndices_.clear();
}

void RenderDevice::SetExactCopies(bool on) {
  exactCopies_ = on && renderer_ != nullptr;
  if (!exactCopies_ && copies_) copies_->Clear();
}

void RenderDevice::FrameDone() {
  if (options_.retained) {
    Commit();
    return;
  }
  if (copies_) copies_->FrameDone();
}

void RenderDevice::ForgetTexture(const Texture* texture) {
  if (copies_) copies_->Forget(texture);
}

size_t RenderDevice::scaledCopies() const { return copies_ ? copies_->size() : 0; }

unsigned long long RenderDevice::scaledCopiesMade() const { return copies_ ? copies_->made() : 0; }

void RenderDevice::DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color) {
  RenderVertex v[4] = {{corners[0], {uv.x, uv.y}, color},
                       {corners[1], {uv.x + uv.w, uv.y}, color},
                       {corners[2], {uv.x + uv.w, uv.y + uv.h}, color},
                       {corners[3], {uv.x, uv.y + uv.h}, color}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, 4, idx, 6);
}

void RenderDevice::FillRect(Rect r, Color color) {
  if (options_.retained) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Fill;
    d.rect = r;
    d.color = color;
    Record(d);
    return;
  }
  FillNow(r, color);
}

void RenderDevice::FillNow(Rect r, Color color) {
  if (clippedAway_) return;
  if (intoCanvas_ && !target_) r = {r.x * canvasScale_.x, r.y * canvasScale_.y, r.w * canvasScale_.x, r.h * canvasScale_.y};
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect fr{r.x, r.y, r.w, r.h};
  // An opaque colour is filled in, not blended: the software renderer
  // blends every pixel of a blended fill, a full canvas costing a millisecond.
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &fr);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::SetTarget(Texture* target) {
  if (options_.retained) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Target;
    d.texture = target;
    Record(d);
    recordingOnCanvas_ = target == nullptr;
    return;
  }
  TargetNow(target);
}

void RenderDevice::TargetNow(Texture* target) {
  target_ = target;
  SDL_SetRenderTarget(renderer_, target ? target->sdl() : intoCanvas_ ? canvasTexture_ : nullptr);
  if (!target && !intoCanvas_) SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
  // A new target starts unclipped; back on the kept canvas, a redraw keeps to its rectangle.
  currentClip_ = {0, 0, -1, -1};
  ClipNow(nullptr);
}

void RenderDevice::SetClip(const Rect* r) {
  if (options_.retained) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Clip;
    d.hasRect = r != nullptr;
    if (r) d.rect = *r;
    Record(d);
    return;
  }
  ClipNow(r);
}

void RenderDevice::ClipNow(const Rect* r) {
  clippedAway_ = false;
  currentClip_ = r ? *r : Rect{0, 0, -1, -1};
  if (!(intoCanvas_ && !target_)) {
    if (!r) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    SDL_Rect sr{int(r->x), int(r->y), int(r->w), int(r->h)};
    SDL_RenderSetClipRect(renderer_, &sr);
    return;
  }
  // On the kept canvas: in its pixels, and within a redraw's rectangle.
  int x0 = 0, y0 = 0, x1 = canvasW_, y1 = canvasH_;
  if (r) {
    x0 = int(std::floor(float(int(r->x)) * canvasScale_.x + 0.5f));
    y0 = int(std::floor(float(int(r->y)) * canvasScale_.y + 0.5f));
    x1 = int(std::floor(float(int(r->x) + int(r->w)) * canvasScale_.x + 0.5f));
    y1 = int(std::floor(float(int(r->y) + int(r->h)) * canvasScale_.y + 0.5f));
  }
  if (replayClip_) {
    x0 = std::max(x0, replayClip_->x), y0 = std::max(y0, replayClip_->y);
    x1 = std::min(x1, replayClip_->x + replayClip_->w), y1 = std::min(y1, replayClip_->y + replayClip_->h);
  }
  if (x1 <= x0 || y1 <= y0) {
    clippedAway_ = true;  // SDL takes an empty clip for none: draw nothing instead
    return;
  }
  if (!r && !replayClip_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect sr{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &sr);
}

bool RenderDevice::ReadCanvas(SDL_Surface* into) {
  SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, canvasW_, canvasH_, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!kept) return false;
  SDL_SetRenderTarget(renderer_, canvasTexture_);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, kept->pixels, kept->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
  if (ok) {
    // Black bars round it, as the window shows it.
    SDL_FillRect(into, nullptr, SDL_MapRGBA(into->format, 0, 0, 0, 255));
    SDL_Rect at{(into->w - canvasW_) / 2, (into->h - canvasH_) / 2, canvasW_, canvasH_};
    SDL_SetSurfaceBlendMode(kept, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(kept, nullptr, into, &at);
  } else {
    LOG_ERROR("screenshot cannot read the canvas: %s", SDL_GetError());
  }
  SDL_FreeSurface(kept);
  return ok;
}

bool RenderDevice::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  if (options_.retained && canvasTexture_) {
    Commit();
    const bool read = ReadCanvas(shot);
    const bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
    if (read && !saved) LOG_ERROR("screenshot '%s' cannot be written: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(shot);
    return saved;
  }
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
