#pragma once
// ScaledCopyCache: pictures drawn at another size than their texels, scaled
// once and kept. SDL's software renderer scales (and filters) every pixel of
// a scaled copy again at every frame, which is nearly all of a drawn frame's
// cost; a copy at the texture's own size is a plain row copy or blend. So a
// tile, a sprite or a piece of a stretched background is scaled into a
// texture of its drawn size the first time it is drawn at that size, and
// copied one to one from then on. Entries not drawn for a while, and the
// oldest ones beyond a pixel budget, are let go.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

class ScaledCopyCache {
 public:
  /// What is scaled: a texel rectangle of a texture to a drawn size, mirrored or not.
  struct Key {
    const Texture* texture = nullptr;
    int sx = 0, sy = 0, sw = 0, sh = 0;  ///< texels
    int dw = 0, dh = 0;                  ///< drawn pixels
    int flip = 0;                        ///< SDL_RendererFlip bits
  };

  /// Drawn sizes above this many pixels are scaled at draw time instead
  /// (a picture that large changes its visible part from frame to frame).
  static constexpr int kMaxPixels = 512 * 512;
  /// Frames an entry is kept without being drawn.
  static constexpr std::uint64_t kKeepFrames = 240;
  /// All entries together stay below this many pixels (about 64 MB).
  static constexpr std::int64_t kBudgetPixels = 16 * 1024 * 1024;

  ScaledCopyCache() = default;
  ~ScaledCopyCache();
  ScaledCopyCache(const ScaledCopyCache&) = delete;
  ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

  /// The texture holding `key` scaled, made with `renderer` on first use
  /// (null when SDL cannot make it). The renderer's target, viewport and
  /// clip are as before afterwards, but for the logical size, which the
  /// caller sets again when it drew to the window.
  SDL_Texture* Get(SDL_Renderer* renderer, const Key& key);
  /// Lets go of every entry made from `texture` (it is going away).
  void Forget(const Texture* texture);
  /// Ends a frame: lets go of entries not drawn lately and of the oldest
  /// beyond the budget.
  void FrameDone();
  void Clear();

  size_t size() const { return entries_.size(); }
  std::int64_t pixels() const { return pixels_; }
  /// Entries made so far (misses), for tests and benchmarks.
  std::uint64_t made() const { return made_; }

 private:
  // An entry is found by its texture's id, never its address: a texture
  // made where a freed one was must not find the freed one's copies (nor is
  // a freed texture ever looked at again).
  struct Stored {
    std::uint64_t textureId = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0, dw = 0, dh = 0, flip = 0;
    bool operator==(const Stored&) const = default;
  };
  struct StoredHash {
    size_t operator()(const Stored& k) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };
  static Stored ToStored(const Key& key);
  void Drop(std::unordered_map<Stored, Entry, StoredHash>::iterator it);

  std::unordered_map<Stored, Entry, StoredHash> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t made_ = 0;
  std::int64_t pixels_ = 0;
};

}  // namespace engine
