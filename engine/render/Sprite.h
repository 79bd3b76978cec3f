#pragma once
// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
// Loaded by path through Resources ("Sprites/Common/minimap_bg" finds
// assets/Sprites/Common/minimap_bg.svg or .png) once RegisterRenderLoaders
// has run.
//
// An optional sidecar next to the file, "<file>.meta.json" (for example
// "minimap_bg.svg.meta.json"), describes the sprite in the file's own pixels
// (an SVG's view box units):
//   { "pixelsPerUnit": 32,           file pixels per world unit (default 100)
//     "pivot": [0.5, 0.5],           0..1 of the image from the bottom left
//     "border": [8, 8, 8, 8] }       9-slice borders: left, bottom, right, top
// A missing sidecar means the defaults; a broken one is logged and its bad
// fields fall back to the defaults.
//
// SVG files are rasterised so that one world unit gets about
// kSvgPixelsPerUnit texture pixels, which keeps them crisp at the canvas
// scale of the main camera; the sprite's rect, pixelsPerUnit and border are
// then in those texture pixels.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  /// Texture pixels per world unit at which SVG sprites are rasterised.
  static constexpr float kSvgPixelsPerUnit = 100;

  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                       ///< texture pixels (x, y from the top left)
  Vec2 pivot{0.5f, 0.5f};          ///< 0..1 of the rect, from the bottom left
  float pixelsPerUnit = 100;       ///< texture pixels per world unit
  float border[4] = {0, 0, 0, 0};  ///< 9-slice borders in texture pixels: left, bottom, right, top

  /// Natural size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  /// True when any 9-slice border is set.
  bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }

  /// A sprite covering a whole texture; null when `texture` is null.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                             Vec2 pivot = {0.5f, 0.5f}, std::string name = {});
};

}  // namespace engine
