#pragma once
// A small software canvas for drawing the clip frames: filled shapes in
// floating-point colour with alpha blending, drawn at twice the clip size and
// averaged down so edges come out smooth.
#include <cstdint>
#include <vector>

#include "Gif.h"

namespace clipgen {

struct Color {
  float r, g, b;
};

/// Colour from 0xRRGGBB.
Color Hex(uint32_t rgb);
/// Linear blend, `t` 0..1 from `a` to `b`.
Color Mix(Color a, Color b, float t);

struct Point {
  float x, y;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  /// Vertical gradient over the whole canvas, `top` to `bottom`.
  void VerticalGradient(Color top, Color bottom);
  /// Axis-aligned rectangle (pixels, top-left origin) with opacity `alpha`.
  void Rect(float x, float y, float w, float h, Color c, float alpha = 1);
  /// Ellipse centred at (cx, cy) with radii rx, ry.
  void Ellipse(float cx, float cy, float rx, float ry, Color c, float alpha = 1);
  /// Soft round glow: alpha falls off smoothly to zero at `radius`.
  void Glow(float cx, float cy, float radius, Color c, float alpha);
  /// Filled polygon (even-odd).
  void Polygon(const std::vector<Point>& pts, Color c, float alpha = 1);
  /// Thick line from a to b.
  void Line(Point a, Point b, float thickness, Color c, float alpha = 1);

  /// The frame at half size as palette indices of `Palette()`, ordered-dithered.
  std::vector<uint8_t> Quantize() const;
  /// The fixed palette `Quantize` uses: 6 reds x 7 greens x 6 blues.
  static std::vector<Rgb> Palette();

 private:
  void Blend(int x, int y, Color c, float a);
  int width_, height_;
  std::vector<Color> px_;
};

}  // namespace clipgen
