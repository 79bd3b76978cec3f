#pragma once
// Readers for template and map fields that name an asset by resource path,
// shared by every folder that registers components with such fields.
#include <memory>

#include "engine/io/FieldContext.h"

namespace engine {

class Sprite;

/// True for a field value that names no asset: null or "".
bool IsNoAssetPath(const Json& v);
/// Reads a sprite field: a resource path ("Sprites/Common/minimap_bg") loads
/// the sprite, null or "" clears it; false with ctx.error set otherwise.
bool ReadSpritePath(const Json& v, std::shared_ptr<Sprite>& out, FieldContext& ctx);

}  // namespace engine
