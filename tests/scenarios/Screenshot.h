#pragma once
// A screenshot the game wrote (--screenshot), read back as RGBA rows for
// tests that look at what a player would see.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace scenario {

struct Screenshot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;

  /// Reads a PNG; false (and IMG_GetError() says why) when it cannot.
  bool Load(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    w = s->w;
    h = s->h;
    rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
      std::memcpy(&rgba[size_t(y) * size_t(w) * 4], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                  size_t(w) * 4);
    SDL_FreeSurface(s);
    return true;
  }
  /// The pixel at (x, y): red, green, blue, alpha.
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

}  // namespace scenario
