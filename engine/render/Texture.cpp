/*
 * Turns SDL surfaces into device textures, either at once or on first use. FromSurface and Realise
 * both go through Upload, which picks the pixel format and finds out whether the picture is
 * opaque. A deferred texture holds its maker until sdl() or opaque() calls Realise, which spends
 * the maker and leaves the handle behind. Creation and destruction both look up the current render
 * device.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Incremented before use, so the first id is 1.
std::uint64_t gNextTextureId = 0;

// Whether every pixel of the surface has full alpha.
bool IsOpaque(SDL_Surface* surface) {
  // Indexed formats also have no alpha mask, but their palette colours can carry alpha, so they go
  // through the pixel scan below.
  if (surface->format->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return true;
  // RGBA32 names a byte order, so alpha is byte 3 of each pixel on any endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Unknown counts as not opaque: blending an opaque picture still looks right, while copying a
  // transparent one would not.
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // Rows are stepped by pitch, which may be larger than four bytes times the width.
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height)
    : id_(++gNextTextureId), texture_(texture), width_(width), height_(height) {}

void Texture::UseBlending(bool blend) const {
  // The sdl() call makes a deferred texture's pixels first, so there is a handle to set the mode
  // on.
  if (blend == blending_ || !sdl()) return;
  SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  blending_ = blend;
}

Texture::~Texture() {
  // SDL frees a renderer's textures along with the renderer, so without a current device the
  // handle is left alone.
  if (RenderDevice* dev = RenderDevice::Current()) {
    dev->ForgetTexture(this);
    if (texture_) SDL_DestroyTexture(texture_);
  }
}

namespace {
// Uploads a surface to the device as FromSurface describes; null with the
// device's error when it cannot.
SDL_Texture* Upload(RenderDevice& dev, SDL_Surface* surface, bool& opaque) {
  // The software renderer's canvas is RGB888. Pictures with alpha are kept
  // as ARGB8888, blended onto it on SDL's fast path (any other order is
  // converted pixel by pixel at every draw); opaque ones as RGB888 itself,
  // copied and scaled without any conversion. (OpenGL takes them as they are.)
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // A failed conversion falls back to the caller's surface, which is why the free below first
    // compares the two pointers.
    if (!argb) argb = surface;
  }
  opaque = IsOpaque(argb);
  SDL_Texture* t = nullptr;
  if (opaque && dev.software()) {
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0)) {
      t = SDL_CreateTextureFromSurface(dev.sdl(), rgb);
      SDL_FreeSurface(rgb);
    }
  }
  // Also the fallback when the RGB888 copy or its texture could not be made.
  if (!t) t = SDL_CreateTextureFromSurface(dev.sdl(), argb);
  if (argb != surface) SDL_FreeSurface(argb);
  // Must match the initial blending_ of true, or UseBlending would skip a change that is needed.
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& nameForLog) {
  RenderDevice* dev = RenderDevice::Current();
  if (!dev || !surface) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(), dev ? "no pixels" : "no render device");
    return nullptr;
  }
  bool opaque = false;
  SDL_Texture* t = Upload(*dev, surface, opaque);
  if (!t) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(), SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(t, surface->w, surface->h);
  texture->opaque_ = opaque;
  return texture;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, SurfaceMaker make, std::string nameForLog) {
  // An empty maker is refused because a set make_ is what marks the pixels as still pending.
  if (!RenderDevice::Current() || width <= 0 || height <= 0 || !make) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(),
              RenderDevice::Current() ? "no size" : "no render device");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(nullptr, width, height);
  texture->make_ = std::move(make);
  texture->name_ = std::move(nameForLog);
  return texture;
}

void Texture::Realise() const {
  // The member is emptied before the maker runs, so it runs at most once and sdl() or opaque()
  // cannot enter Realise again. The explicit null is needed because a moved-from std::function has
  // an unspecified state.
  SurfaceMaker make = std::move(make_);
  make_ = nullptr;
  RenderDevice* dev = RenderDevice::Current();
  if (!dev) return;
  SDL_Surface* surface = make();
  if (!surface) {
    LOG_ERROR("texture '%s' cannot be made: no pixels; it draws nothing", name_.c_str());
  } else {
    // A different size is only logged; width() and height() keep the laid-out size. Texture
    // coordinates are fractions, so pixel 32 of a 64 wide layout is still 0.5, the middle of a
    // picture that came 128 wide.
    if (surface->w != width_ || surface->h != height_)
      LOG_WARN("texture '%s' came at %dx%d, not the %dx%d it was laid out at", name_.c_str(), surface->w, surface->h,
               width_, height_);
    texture_ = Upload(*dev, surface, opaque_);
    SDL_FreeSurface(surface);
    if (!texture_) LOG_ERROR("texture '%s' cannot be made: %s; it draws nothing", name_.c_str(), SDL_GetError());
  }
  if (!texture_) {
    // Nothing drawn where the picture would be, rather than a filled quad.
    if (SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_FillRect(clear, nullptr, 0);
      // Zero alpha makes Upload report the texture as not opaque, so it is blended and leaves what
      // is beneath unchanged.
      texture_ = Upload(*dev, clear, opaque_);
      SDL_FreeSurface(clear);
    }
  }
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
  RenderDevice* dev = RenderDevice::Current();
  if (!dev) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(dev->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    LOG_ERROR("render target %dx%d cannot be made: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, width, height);
}

}  // namespace engine
