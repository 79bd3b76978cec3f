#pragma once
// Texture: pixels on the GPU (an SDL texture), owned by whoever loaded it.
// A deferred texture knows its size at once but makes its pixels only when
// first drawn (or asked whether it is opaque): a headless run that never
// draws a picture never rasterises it.
#include <cstdint>
#include <functional>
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
  /// Makes the pixels; the caller frees the surface. Null when they cannot be made.
  using SurfaceMaker = std::function<SDL_Surface*()>;
  /// A `width` x `height` texture whose pixels `make` gives on first use.
  /// Pixels that cannot be made, or come at another size, are logged once
  /// (naming `nameForLog`); a texture that has none draws nothing.
  static std::shared_ptr<Texture> Deferred(int width, int height, SurfaceMaker make, std::string nameForLog);
  /// A texture that can be drawn into (camera render targets).
  static std::shared_ptr<Texture> CreateTarget(int width, int height);

  SDL_Texture* sdl() const {
    if (make_) Realise();
    return texture_;
  }
  /// True when every pixel is fully opaque: drawn without blending unless
  /// its colour fades it.
  bool opaque() const {
    if (make_) Realise();
    return opaque_;
  }
  /// False while a deferred texture has not made its pixels yet.
  bool realised() const { return !make_; }
  /// Sets SDL's blend mode for the next draw (blending only when it shows).
  void UseBlending(bool blend) const;
  int width() const { return width_; }
  int height() const { return height_; }
  /// A number no other texture of this run has (an address is reused once freed).
  std::uint64_t id() const { return id_; }

 private:
  void Realise() const;

  std::uint64_t id_;
  mutable SDL_Texture* texture_;
  int width_, height_;
  mutable bool opaque_ = false;
  mutable bool blending_ = true;
  mutable SurfaceMaker make_;  // set until a deferred texture has its pixels
  std::string name_;           // a deferred texture's, for its log lines
};

}  // namespace engine
