#pragma once
// SpriteRenderer: draws one sprite at its object's transform.
#include <memory>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer2D {
 public:
  const char* TypeName() const override { return "SpriteRenderer"; }
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();  ///< tint multiplied with the texture
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Size in world units for Sliced and Tiled drawing (Simple uses the sprite's own).
  Vec2 size{1, 1};

  void Draw(RenderContext& ctx) override;
  Rect WorldBounds() const override;
  /// The drawn size in local units (sliced size, or the sprite's size).
  Vec2 DrawnSize() const;
};

}  // namespace engine
