/*
 * Wraps a whole texture in a sprite whose rect is taken from the texture's size.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot,
                                            std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->rect = {0, 0, float(texture->width()), float(texture->height())};
  // Zero or a negative scale becomes 100, because size() divides by it.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot = pivot;
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine
