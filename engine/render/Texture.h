#pragma once
// Texture: pixels on the GPU (an SDL texture), owned by whoever loaded it.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Uploads a surface to the open render device; null (with a log line) on failure.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& nameForLog);
  /// A texture that can be drawn into (camera render targets).
  static std::shared_ptr<Texture> CreateTarget(int width, int height);

  SDL_Texture* sdl() const { return texture_; }
  /// True when every pixel is fully opaque: drawn without blending unless
  /// its colour fades it.
  bool opaque() const { return opaque_; }
  /// Sets SDL's blend mode for the next draw (blending only when it shows).
  void UseBlending(bool blend) const;
  int width() const { return width_; }
  int height() const { return height_; }
  /// A number no other texture of this run has (an address is reused once freed).
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_;
  SDL_Texture* texture_;
  int width_, height_;
  bool opaque_ = false;
  mutable bool blending_ = true;
};

}  // namespace engine
