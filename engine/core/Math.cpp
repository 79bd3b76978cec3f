/*
 * Turns hex colour text into float channels, and builds and inverts 2D affine maps.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only after every digit has been checked, so a failed parse leaves it unchanged.
// "#80ff0000" is red at alpha 128/255.
bool Color::Parse(const char* text, Color& out, bool alphaLast) {
  if (!text || text[0] != '#') return false;
  const char* h = text + 1;
  size_t n = std::strlen(h);
  if (n != 6 && n != 8) return false;
  int v[8];
  for (size_t i = 0; i < n; ++i) {
    v[i] = HexDigit(h[i]);
    if (v[i] < 0) return false;
  }
  auto byte = [&](int i) { return float(v[i] * 16 + v[i + 1]) / 255.f; };
  if (n == 6) {
    out = {byte(0), byte(2), byte(4), 1.f};
  } else if (alphaLast) {
    out = {byte(0), byte(2), byte(4), byte(6)};
  } else {
    out = {byte(2), byte(4), byte(6), byte(0)};
  }
  return true;
}

// Scales, then rotates, then translates: with 90 degrees and scale (2, 1), the point (1, 0) lands
// at about t + (0, 2).
Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  // A map that is nearly flat has no usable inverse, so the identity is returned.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

}  // namespace engine
