#pragma once
// LineRenderer: a strip of quads through a list of points, `width` world
// units wide. With a sprite the texture runs along the line: stretched once
// over the whole length, or repeated every `tileLength` world units (a row
// of dots from one dot texture: the aiming guide).
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class LineTextureMode {
  Stretch,  ///< the texture once over the whole line
  Tile,     ///< the texture repeated along the line
};

class LineRenderer : public Renderer2D {
 public:
  const char* TypeName() const override { return "LineRenderer"; }

  /// The points of the line: world units, or local units of this object
  /// when useWorldSpace is false.
  std::vector<Vec2> positions;
  bool useWorldSpace = true;
  float width = 0.1f;              ///< world units
  Color color = Color::White();    ///< tint (the fill colour without a sprite)
  std::shared_ptr<Sprite> sprite;  ///< texture along the line; null draws flat colour
  LineTextureMode textureMode = LineTextureMode::Stretch;
  /// World units per repetition in Tile mode; 0 keeps the texture's own
  /// aspect (width x texture width / texture height).
  float tileLength = 0;

  /// Replaces the points (units as for `positions`).
  void SetPositions(std::vector<Vec2> points) { positions = std::move(points); }
  int positionCount() const { return int(positions.size()); }
  /// The points in world units.
  std::vector<Vec2> WorldPositions() const;

  void Draw(RenderContext& ctx) override;
  /// Bounds of the points grown by half the width (world units).
  Rect WorldBounds() const override;
};

}  // namespace engine
