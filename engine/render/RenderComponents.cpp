// Fields of the engine/render components, by the names templates and maps use.
#include "engine/render/RenderComponents.h"

#include <algorithm>

#include "engine/io/AssetFields.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

namespace engine {

namespace {

// Every renderer sorts by a sorting layer (by name) and an order within it.
template <class R>
ComponentRegistry::Builder<R>& SortingFields(ComponentRegistry::Builder<R>& b) {
  // The layer arrives as text and goes through the setter, so it needs a custom reader, while the
  // order binds straight to its member. The same builder is returned so that a caller can chain
  // its own fields after these two.
  b.Custom("sortingLayerName", [](R& r, const Json& v, FieldContext& ctx) {
     std::string name;
     // A failed read leaves before the setter runs, so the renderer keeps the layer it had.
     if (!detail::ReadString(v, name, ctx)) return false;
     r.SetSortingLayerName(name);
     return true;
   }).Field("sortingOrder", &R::sortingOrder);
  return b;
}

}  // namespace

// Ties the field names used in data to members of the render components. Plain members are bound
// by pointer; values that need parsing or a setter go through a lambda that returns false when the
// value can't be read.
void RegisterRenderComponents() {
  // The strings are the spellings data must use. They are separate from the C++ enumerators, so
  // renaming an enumerator leaves data valid, but changing a string does not.
  ComponentRegistry::RegisterEnum<SpriteDrawMode>(
      {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
  ComponentRegistry::RegisterEnum<TileCollider>({{"None", TileCollider::None}, {"Grid", TileCollider::Grid}});

  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
      .Custom("sprite",
              [](SpriteRenderer& r, const Json& v, FieldContext& ctx) { return ReadSpritePath(v, r.sprite, ctx); })
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Custom("sortingLayerName",
              [](SpriteRenderer& r, const Json& v, FieldContext& ctx) {
                // Same steps as in SortingFields, written out within this chain; a change to how
                // layers are read has to be made in both places.
                std::string name;
                if (!detail::ReadString(v, name, ctx)) return false;
                r.SetSortingLayerName(name);
                return true;
              })
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);

  ComponentRegistry::RegisterEnum<LineTextureMode>(
      {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});
  ComponentRegistry::RegisterEnum<CameraClearFlags>(
      {{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}});

  auto tilemapRenderer = ComponentRegistry::Register<TilemapRenderer>("TilemapRenderer");
  // The returned builder is not needed here, as this component adds no fields beyond the sorting
  // ones.
  SortingFields(tilemapRenderer);

  auto line = ComponentRegistry::Register<LineRenderer>("LineRenderer");
  // The chain continues on the reference SortingFields returns, so the line's own fields join the
  // same registration as its sorting fields.
  SortingFields(line)
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Custom("sprite",
              [](LineRenderer& r, const Json& v, FieldContext& ctx) { return ReadSpritePath(v, r.sprite, ctx); })
      .Field("textureMode", &LineRenderer::textureMode)
      .Field("tileLength", &LineRenderer::tileLength);

  ComponentRegistry::Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Custom("cullingMask",
              [](Camera& c, const Json& v, FieldContext& ctx) { return detail::ReadLayerMask(v, c.cullingMask, ctx); })
      .Field("depth", &Camera::depth)
      .Custom("rect", [](Camera& c, const Json& v, FieldContext& ctx) {
        // The tests run left to right, so the size and elements are looked at only once the value
        // is known to be an array. [0, 0, 0.5, 1] passes; [0, 0, 1] or an array holding a string
        // sets the error and leaves the camera's rect as it was.
        if (!v.is_array() || v.size() != 4 ||
            !std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); })) {
          ctx.error = "expected [x, y, w, h] in 0..1 of the canvas";
          return false;
        }
        c.rect = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        return true;
      });

  // Only the offset and smoothing time are bound here; the target and the confining polygon are
  // set in code through SetTarget and SetBounds.
  ComponentRegistry::Register<FollowCamera>("FollowCamera")
      .Field("followOffset", &FollowCamera::followOffset)
      .Field("smoothTime", &FollowCamera::smoothTime);

  ComponentRegistry::Register<Tilemap>("Tilemap").Field("cellSize", &Tilemap::cellSize).Field("color", &Tilemap::color);
}

}  // namespace engine
