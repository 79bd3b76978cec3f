/*
 * Reads sprite fields from JSON by resource path. A value naming no asset clears the sprite, while
 * a failure leaves the old one and explains itself in ctx.error.
 */
#include "engine/io/AssetFields.h"

#include <string>

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

namespace engine {

bool IsNoAssetPath(const Json& v) { return v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()); }

bool ReadSpritePath(const Json& v, std::shared_ptr<Sprite>& out, FieldContext& ctx) {
  if (IsNoAssetPath(v)) {
    out.reset();
    return true;
  }
  if (!v.is_string()) {
    ctx.error = std::string("expected a sprite resource path, got ") + v.type_name();
    return false;
  }
  const auto& path = v.get_ref<const std::string&>();
  // Asked separately so that a wrong path and a failed load give different messages.
  if (!Resources::Exists<Sprite>(path)) {
    ctx.error = "sprite '" + path + "' not found";
    return false;
  }
  out = Resources::Load<Sprite>(path);
  if (!out) {
    ctx.error = "sprite '" + path + "' could not be loaded";
    return false;
  }
  return true;
}

}  // namespace engine
