#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::~Texture() {
  if (texture_ && RenderDevice::Current()) SDL_DestroyTexture(texture_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& nameForLog) {
  RenderDevice* dev = RenderDevice::Current();
  if (!dev || !surface) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(), dev ? "no pixels" : "no render device");
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(dev->sdl(), surface);
  if (!t) {
    LOG_ERROR("texture '%s' cannot be made: %s", nameForLog.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, surface->w, surface->h);
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
  RenderDevice* dev = RenderDevice::Current();
  if (!dev) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(dev->sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    LOG_ERROR("render target %dx%d cannot be made: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, width, height);
}

}  // namespace engine
