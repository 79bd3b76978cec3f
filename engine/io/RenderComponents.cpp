// Fields of the engine/render components, by the names templates and maps use.
#include "engine/io/ComponentRegistry.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"

namespace engine {

namespace {

// A sprite field holds a resource path ("Sprites/Common/minimap_bg"); null or "" clears it.
bool ReadSprite(std::shared_ptr<Sprite>& out, const Json& v, FieldContext& ctx) {
  // Handled before the look-up, because Resources rejects an empty path and logs an error for it.
  if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
    out.reset();
    return true;
  }
  if (!v.is_string()) {
    ctx.error = std::string("expected a sprite resource path, got ") + v.type_name();
    return false;
  }
  const auto& path = v.get_ref<const std::string&>();
  // Load returns null both for a missing file and for a broken one; asking first lets the two get
  // different messages. Up to here a failure leaves the old sprite in place.
  if (!Resources::Exists<Sprite>(path)) {
    ctx.error = "sprite '" + path + "' not found";
    return false;
  }
  // The result is stored before it is checked, so a sprite that fails to load also clears the one
  // held before.
  out = Resources::Load<Sprite>(path);
  if (!out) {
    ctx.error = "sprite '" + path + "' could not be loaded";
    return false;
  }
  return true;
}

}  // namespace

void RegisterRenderComponents() {
  // The strings are the spellings accepted in the data, kept apart from the C++ names; changing
  // one breaks files that use it.
  ComponentRegistry::RegisterEnum<SpriteDrawMode>(
      {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
  ComponentRegistry::RegisterEnum<TileCollider>({{"None", TileCollider::None}, {"Grid", TileCollider::Grid}});

  // Plain members are bound by member pointer. Custom is for values that need more work: the
  // sprite is loaded from its path, and the layer name goes through a setter.
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
      .Custom("sprite", [](SpriteRenderer& r, const Json& v, FieldContext& ctx) { return ReadSprite(r.sprite, v, ctx); })
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Custom("sortingLayerName",
              [](SpriteRenderer& r, const Json& v, FieldContext& ctx) {
                std::string name;
                // When the value cannot be read as a string, the renderer keeps its current layer.
                if (!detail::ReadString(v, name, ctx)) return false;
                r.SetSortingLayerName(name);
                return true;
              })
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);

  ComponentRegistry::Register<Tilemap>("Tilemap").Field("cellSize", &Tilemap::cellSize).Field("color", &Tilemap::color);
}

}  // namespace engine
