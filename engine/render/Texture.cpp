#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
std::uint64_t gNextTextureId = 0;

// Whether every pixel of the surface has full alpha.
bool IsOpaque(SDL_Surface* surface) {
  if (surface->format->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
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
  if (blend == blending_ || !texture_) return;
  SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  blending_ = blend;
}

Texture::~Texture() {
  if (RenderDevice* dev = RenderDevice::Current()) {
    dev->ForgetTexture(this);
    if (texture_) SDL_DestroyTexture(texture_);
  }
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& nameForLog) {
  RenderDevice* dev = RenderDevice::Current();
  if (!dev || !surface) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(), dev ? "no pixels" : "no render device");
    return nullptr;
  }
  // The software renderer's canvas is RGB888. Pictures with alpha are kept
  // as ARGB8888, blended onto it on SDL's fast path (any other order is
  // converted pixel by pixel at every draw); opaque ones as RGB888 itself,
  // copied and scaled without any conversion.
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) argb = surface;
  }
  const bool opaque = IsOpaque(argb);
  SDL_Texture* t = nullptr;
  if (opaque) {
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0)) {
      t = SDL_CreateTextureFromSurface(dev->sdl(), rgb);
      SDL_FreeSurface(rgb);
    }
  }
  if (!t) t = SDL_CreateTextureFromSurface(dev->sdl(), argb);
  if (argb != surface) SDL_FreeSurface(argb);
  if (!t) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto texture = std::make_shared<Texture>(t, surface->w, surface->h);
  texture->opaque_ = opaque;
  return texture;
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
