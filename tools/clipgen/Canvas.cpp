/*
 * Rasterises filled shapes into a buffer of floating-point colours, then turns that buffer into
 * GIF palette indices. Each shape works out which pixels it covers and passes them to Blend, which
 * clips to the canvas and mixes over what is there, so later calls paint over earlier ones.
 * VerticalGradient writes straight to the buffer and so wipes the frame. Quantize reads the
 * finished buffer, and its index formula must match the order in which Palette lists its entries.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace clipgen {

Color Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f};
}

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width * height), Color{0, 0, 0}) {}

void Canvas::Blend(int x, int y, Color c, float a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
  Color& p = px_[static_cast<size_t>(y * width_ + x)];
  a = std::min(a, 1.0f);
  p = Mix(p, c, a);
}

void Canvas::VerticalGradient(Color top, Color bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height_ - 1 makes the last row exactly `bottom`; this needs a canvas at least
    // two rows high.
    const Color c = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(height_ - 1));
    for (int x = 0; x < width_; ++x) px_[static_cast<size_t>(y * width_ + x)] = c;
  }
}

void Canvas::Rect(float x, float y, float w, float h, Color c, float alpha) {
  // Rounds outwards, and a partly covered pixel gets the full alpha: x = 10.4 with w = 2 fills
  // columns 10 to 12.
  const int x0 = std::max(0, static_cast<int>(std::floor(x))),
            x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y))),
            y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) Blend(xx, yy, c, alpha);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Color c, float alpha) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = std::max(0, static_cast<int>(cy - ry)), y1 = std::min(height_ - 1, static_cast<int>(cy + ry) + 1);
  for (int y = y0; y <= y1; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
    if (dy * dy > 1) continue;
    // Half the chord at this row's centre: with rx = 10 and dy = 0.6 it is 8 pixels to each side
    // of cx.
    const float half = rx * std::sqrt(1 - dy * dy);
    const int x0 = std::max(0, static_cast<int>(std::lround(cx - half))),
              x1 = std::min(width_, static_cast<int>(std::lround(cx + half)));
    for (int x = x0; x < x1; ++x) Blend(x, y, c, alpha);
  }
}

void Canvas::Glow(float cx, float cy, float radius, Color c, float alpha) {
  const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(height_ - 1, static_cast<int>(cy + radius));
  const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(width_ - 1, static_cast<int>(cx + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) / radius;
      if (d >= 1) continue;
      // Squared falloff: halfway out, at d = 0.5, a quarter of alpha is left.
      const float k = (1 - d) * (1 - d);
      Blend(x, y, c, alpha * k);
    }
}

void Canvas::Polygon(const std::vector<Point>& pts, Color c, float alpha) {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const Point& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<float> xs;
  for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(height_ - 1, static_cast<int>(maxY)); ++y) {
    // Samples at the row's centre. The edge test below is half-open, so a corner exactly on sy
    // counts once where the outline passes through it, and horizontal edges drop out before the
    // division by b.y - a.y.
    const float sy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    // Sorted crossings pair up as enter and leave, which gives the even-odd fill.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int x0 = std::max(0, static_cast<int>(std::lround(xs[i]))),
                x1 = std::min(width_, static_cast<int>(std::lround(xs[i + 1])));
      for (int x = x0; x < x1; ++x) Blend(x, y, c, alpha);
    }
  }
}

void Canvas::Line(Point a, Point b, float thickness, Color c, float alpha) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  if (len <= 0) return;
  const float nx = -dy / len * thickness * 0.5f, ny = dx / len * thickness * 0.5f;
  Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c, alpha);
}

std::vector<Rgb> Canvas::Palette() {
  std::vector<Rgb> pal;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b)
        pal.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 255 / 6), static_cast<uint8_t>(b * 51)});
  return pal;
}

std::vector<uint8_t> Canvas::Quantize() const {
  static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int w = width_ / 2, h = height_ / 2;
  std::vector<uint8_t> out(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color sum{0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const Color& p = px_[static_cast<size_t>((2 * y + k / 2) * width_ + 2 * x + k % 2)];
        sum.r += p.r * 0.25f;
        sum.g += p.g * 0.25f;
        sum.b += p.b * 0.25f;
      }
      // Dither offset between -0.469 and 0.469 of a level, fixed by output position. A red of 0.5
      // sits at 2.5 on the scale of 0 to 5, so half the cells round to 2 and half to 3, while a
      // value exactly on a level stays there.
      const float d = (bayer[y % 4][x % 4] + 0.5f) / 16.0f - 0.5f;
      auto level = [d](float v, int steps) {
        const float s = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(steps - 1) + d;
        return std::clamp(static_cast<int>(std::lround(s)), 0, steps - 1);
      };
      out[static_cast<size_t>(y * w + x)] =
          static_cast<uint8_t>(level(sum.r, 6) * 42 + level(sum.g, 7) * 6 + level(sum.b, 6));
    }
  return out;
}

}  // namespace clipgen
