#pragma once
// SpriteRenderer: draws one sprite at its object's transform (position,
// rotation, mirroring and non-uniform scale all apply), placed by the
// sprite's pivot and mirrored about it by flipX / flipY.
//   Simple: the sprite at its natural size (pixels / pixelsPerUnit).
//   Sliced: drawn at `size`; the sprite's borders keep their natural size
//           and only the middle stretches (panels, the minimap frame).
//   Tiled:  drawn at `size`; borders as in Sliced, the middle repeated at
//           its natural size from the bottom-left corner.
#include <memory>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer2D {
 public:
  const char* TypeName() const override { return "SpriteRenderer"; }
  std::shared_ptr<Sprite> sprite;  ///< null draws nothing
  Color color = Color::White();    ///< tint multiplied with the texture
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Size in local units for Sliced and Tiled drawing (Simple uses the sprite's own).
  Vec2 size{1, 1};

  void Draw(RenderContext& ctx) override;
  /// World-space bounds of the drawn rectangle (world units).
  Rect WorldBounds() const override;
  /// The drawn size in local units (sliced size, or the sprite's size).
  Vec2 DrawnSize() const;

 private:
  Affine2 LocalToWorldFlipped() const;
  Rect LocalRect() const;  // local units, placed by the pivot
};

}  // namespace engine
