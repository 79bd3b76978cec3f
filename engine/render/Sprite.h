#pragma once
// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
// Loaded by path through Resources ("Sprites/Common/minimap_bg" finds
// assets/Sprites/Common/minimap_bg.svg or .png). An optional sidecar
// "<file>.meta.json" gives {"pixelsPerUnit": 32, "pivot": [0.5, 0.5],
// "border": [left, bottom, right, top]} in the file's own pixels; SVG files
// are rasterised at a higher resolution than their view box so they stay
// crisp on a phone screen.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                 ///< texture pixels (x, y from the top left)
  Vec2 pivot{0.5f, 0.5f};    ///< 0..1 of the rect, from the bottom left
  float pixelsPerUnit = 100; ///< texture pixels per world unit
  float border[4] = {0, 0, 0, 0};  ///< 9-slice borders in texture pixels: left, bottom, right, top

  /// Natural size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace engine
