#pragma once
// Writes looping animated GIF files (GIF89a, one global 256-colour palette,
// LZW-compressed full frames), which SDL2_image loads as an animation.
#include <cstdint>
#include <string>
#include <vector>

namespace clipgen {

struct Rgb {
  uint8_t r, g, b;
};

/// An animation being written: every frame is `width` x `height` palette indices.
class GifWriter {
 public:
  GifWriter(int width, int height, std::vector<Rgb> palette);
  /// Adds one frame shown for `delayCentiseconds` (1/100 s).
  void AddFrame(const std::vector<uint8_t>& indices, int delayCentiseconds);
  /// Writes the file; false (with a line on stderr) when it cannot be written.
  bool Save(const std::string& path) const;

 private:
  void Put(uint8_t b) { bytes_.push_back(b); }
  void Put16(int v) {
    Put(static_cast<uint8_t>(v & 0xff));
    Put(static_cast<uint8_t>((v >> 8) & 0xff));
  }
  int width_, height_;
  std::vector<uint8_t> bytes_;
};

}  // namespace clipgen
