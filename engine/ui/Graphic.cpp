/*
 * Turns images into textured quads and triangles for the render device. The Draw methods work out
 * a rectangle in the element's local y-up space and a matching uv rectangle, then DrawLocalQuad
 * carries the corners through the layout transform into window space. Sliced images with a texture
 * take their own path and send a grid of nine cells as one triangle list.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::ui {

namespace {

// Canvas units per texture pixel of a sprite: 100 sprite pixels per unit
// match one canvas unit per pixel, as the editor-built layouts assume.
float CanvasUnitsPerPixel(const Sprite& s, float multiplier) {
  // Both guards avoid a division by zero. 200 pixels per unit with multiplier 1 gives 0.5 canvas
  // units per pixel; doubling the multiplier halves that again.
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.f;
  return 100.f / (ppu * std::max(multiplier, 1e-3f));
}

Rect SpriteUv(const Sprite& s) {
  // Without a texture the divisor is 1, which avoids reading through a null pointer.
  float tw = s.texture ? float(s.texture->width()) : 1.f;
  float th = s.texture ? float(s.texture->height()) : 1.f;
  return {s.rect.x / tw, s.rect.y / th, s.rect.w / tw, s.rect.h / th};
}

}  // namespace

void Graphic::DrawLocalQuad(const UiDrawContext& ctx, const UiLayout& layout, Rect r, const Texture* texture, Rect uv,
                            Color c) const {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  const Affine2& m = layout.toCanvas;
  // The order is top left, top right, bottom right, bottom left. Each corner is transformed by
  // itself, so rotated elements stay rotated.
  Vec2 corners[4] = {ctx.ToWindow(m.Apply({r.x, r.y + r.h})), ctx.ToWindow(m.Apply({r.x + r.w, r.y + r.h})),
                     ctx.ToWindow(m.Apply({r.x + r.w, r.y})), ctx.ToWindow(m.Apply({r.x, r.y}))};
  ctx.device.DrawQuad(texture, corners, uv, c);
}

bool Image::SetSprite(const std::string& resourcePath) {
  sprite = Resources::Load<Sprite>(resourcePath);
  return sprite != nullptr;
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!sprite || !rt) return;
  float k = CanvasUnitsPerPixel(*sprite, 1);
  // Both anchors are brought to one point so the parent's size no longer stretches the element and
  // the size delta alone sets its size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite->rect.w * k, sprite->rect.h * k});
}

void Image::Draw(const UiDrawContext& ctx, const UiLayout& layout) {
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  Rect r = layout.rect;
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  Rect uv = sprite ? SpriteUv(*sprite) : Rect{0, 0, 1, 1};
  switch (type) {
    case ImageType::Sliced:
      if (sprite && tex) {
        DrawSliced(ctx, layout, c);
        return;
      }
      // Without a sprite texture there is nothing to slice, so a plain quad is drawn.
      break;
    case ImageType::Filled: {
      float f = Clamp01(fillAmount);
      // Rectangle and uv shrink by the same factor, so the picture is cut off, not squeezed: 0.25
      // of a width of 200 draws 50 units showing the left quarter.
      r.w *= f;
      uv.w *= f;
      break;
    }
    case ImageType::Simple:
      if (preserveAspect && sprite && sprite->rect.w > 0 && sprite->rect.h > 0 && r.w > 0 && r.h > 0) {
        // Fits the sprite inside the rectangle and centres it: a square sprite in 200x100 has
        // aspect 1 against 2, so w becomes 100 and x moves by 50.
        float aspect = sprite->rect.w / sprite->rect.h;
        if (r.w / r.h > aspect) {
          float w = r.h * aspect;
          r.x += (r.w - w) * 0.5f;
          r.w = w;
        } else {
          float h = r.w / aspect;
          r.y += (r.h - h) * 0.5f;
          r.h = h;
        }
      }
      break;
  }
  DrawLocalQuad(ctx, layout, r, tex, uv, c);
}

void Image::DrawSliced(const UiDrawContext& ctx, const UiLayout& layout, Color c) const {
  const Sprite& s = *sprite;
  const Rect& r = layout.rect;
  float k = CanvasUnitsPerPixel(s, pixelsPerUnitMultiplier);
  // Borders: left, bottom, right, top in canvas units, shrunk together when
  // the rectangle is smaller than the two borders of an axis.
  float bl = s.border[0] * k, bb = s.border[1] * k, br = s.border[2] * k, bt = s.border[3] * k;
  // Borders of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and the middle column
  // has no width; unshrunk, the columns would overlap.
  if (bl + br > r.w && bl + br > 0) {
    float f = r.w / (bl + br);
    bl *= f;
    br *= f;
  }
  if (bb + bt > r.h && bb + bt > 0) {
    float f = r.h / (bb + bt);
    bb *= f;
    bt *= f;
  }
  float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
  float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};  // bottom to top
  float tw = float(s.texture->width()), th = float(s.texture->height());
  // Uses the full border in texture pixels even when the drawn border was shrunk, so corners are
  // scaled down, not cropped.
  float us[4] = {s.rect.x / tw, (s.rect.x + s.border[0]) / tw, (s.rect.x + s.rect.w - s.border[2]) / tw,
                 (s.rect.x + s.rect.w) / tw};
  // Texture rows run top-down: the rectangle's bottom is the sprite's last row.
  float vs[4] = {(s.rect.y + s.rect.h) / th, (s.rect.y + s.rect.h - s.border[1]) / th, (s.rect.y + s.border[3]) / th,
                 s.rect.y / th};
  RenderVertex v[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {ctx.ToWindow(layout.toCanvas.Apply({xs[i], ys[j]})), {us[i], vs[j]}, c};
  // Nine cells of two triangles need 54 indices; without the centre n stops at 48.
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // a and b are the cell's lower corners, d and e the ones above them, one row of four further
      // on.
      int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
      int quad[6] = {a, b, e, a, e, d};
      for (int q : quad) idx[n++] = q;
    }
  ctx.device.DrawTriangles(s.texture.get(), v, 16, idx, n);
}

void RawImage::Draw(const UiDrawContext& ctx, const UiLayout& layout) {
  Color c = DrawColor(ctx);
  // The uv rectangle is y up; texture rows run top-down.
  Rect uv{uvRect.x, 1.f - (uvRect.y + uvRect.h), uvRect.w, uvRect.h};
  // A uvRect with y = 0 and h = 0.25 starts at v = 0.75, which is the bottom quarter of the
  // texture.
  DrawLocalQuad(ctx, layout, layout.rect, texture.get(), uv, c);
}

}  // namespace engine::ui
