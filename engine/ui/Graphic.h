#pragma once
// Graphic: anything drawn on a canvas inside its RectTransform's rectangle,
// and what pointer events hit (raycastTarget). Image draws a sprite (plain,
// nine-sliced or filled from the left), RawImage a whole texture such as a
// camera's render target.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class RenderDevice;
class Texture;
struct Sprite;
}  // namespace engine

namespace engine::ui {

/// What a graphic needs to draw itself: the device and the canvas-to-window map.
struct UiDrawContext {
  RenderDevice& device;
  float scale = 1;         ///< window pixels per canvas unit
  float canvasHeight = 0;  ///< canvas units
  float alpha = 1;         ///< product of the CanvasGroup alphas above
  /// A y-up canvas point to window pixels (top-left origin).
  Vec2 ToWindow(Vec2 canvasUp) const { return {canvasUp.x * scale, (canvasHeight - canvasUp.y) * scale}; }
};

/// Component-wise product of two colours.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Graphic : public Component {
 public:
  const char* TypeName() const override { return "Graphic"; }
  Color color = Color::White();
  /// Takes pointer events (and blocks them from what lies below), even when
  /// fully transparent: an alpha-0 Image is an invisible blocker.
  bool raycastTarget = true;

  /// A tint multiplied with `color` (a Button's pressed look).
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  RectTransform* rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

  /// Draws inside `layout` (the element's placement this frame).
  virtual void Draw(const UiDrawContext& ctx, const UiLayout& layout) = 0;
  /// Whether a local point (canvas units, y up, origin at the pivot) hits.
  virtual bool HitTest(Vec2 local, const UiLayout& layout) const { return layout.rect.Contains(local); }

 protected:
  /// Colour, tint and group alpha together.
  Color DrawColor(const UiDrawContext& ctx) const {
    Color c = Multiply(color, tint_);
    c.a *= ctx.alpha;
    return c;
  }
  /// Draws the local rectangle `r` with a texture's uv rectangle (0..1, y down).
  void DrawLocalQuad(const UiDrawContext& ctx, const UiLayout& layout, Rect r, const Texture* texture, Rect uv,
                     Color c) const;

 private:
  Color tint_ = Color::White();
};

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
 public:
  const char* TypeName() const override { return "Image"; }
  /// Null draws a plain rectangle of `color`.
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  /// Simple: keeps the sprite's aspect, centred inside the rectangle.
  bool preserveAspect = false;
  /// Filled: the part shown, 0..1, growing from the left edge (a loading bar).
  float fillAmount = 1;
  /// Sliced: draws the middle patch (off: only the frame).
  bool fillCenter = true;
  /// Sliced: larger values make the borders thinner on screen.
  float pixelsPerUnitMultiplier = 1;

  /// Loads the sprite at a resource path ("Sprites/UI/btn"); false (logged) when missing.
  bool SetSprite(const std::string& resourcePath);
  /// Sizes the rectangle to the sprite's pixels (canvas units at 100 pixels per unit).
  void SetNativeSize();
  void Draw(const UiDrawContext& ctx, const UiLayout& layout) override;

 private:
  void DrawSliced(const UiDrawContext& ctx, const UiLayout& layout, Color c) const;
};

class RawImage : public Graphic {
 public:
  const char* TypeName() const override { return "RawImage"; }
  std::shared_ptr<Texture> texture;
  /// Part of the texture shown, 0..1 with y UP from the texture's bottom edge.
  Rect uvRect{0, 0, 1, 1};
  void Draw(const UiDrawContext& ctx, const UiLayout& layout) override;
};

}  // namespace engine::ui
