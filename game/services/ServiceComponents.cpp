#include "game/services/ServiceComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "game/services/LocalizedImage.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {
// A sprite field holds a resource path; null or "" leaves no picture.
bool ReadSprite(std::shared_ptr<engine::Sprite>& out, const engine::Json& v, engine::FieldContext& ctx) {
  if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
    out.reset();
    return true;
  }
  if (!v.is_string()) {
    ctx.error = std::string("expected a sprite resource path, got ") + v.type_name();
    return false;
  }
  out = engine::Resources::Load<engine::Sprite>(v.get_ref<const std::string&>());
  if (!out) {
    ctx.error = "sprite '" + v.get<std::string>() + "' could not be loaded";
    return false;
  }
  return true;
}
}  // namespace

void RegisterServiceComponents() {
  engine::ComponentRegistry::Register<LocalizedText>("LocalizedText")
      .Field("text", &LocalizedText::text)
      .Field("koString", &LocalizedText::koString)
      .Field("enString", &LocalizedText::enString)
      .Field("jaString", &LocalizedText::jaString)
      .Field("textID", &LocalizedText::textID);
  using Img = LocalizedImage;
  engine::ComponentRegistry::Register<Img>("LocalizedImage")
      .Field("image", &Img::image)
      .Custom("koSp", [](Img& i, const engine::Json& v, engine::FieldContext& c) { return ReadSprite(i.koSp, v, c); })
      .Custom("enSp", [](Img& i, const engine::Json& v, engine::FieldContext& c) { return ReadSprite(i.enSp, v, c); })
      .Custom("jaSp", [](Img& i, const engine::Json& v, engine::FieldContext& c) { return ReadSprite(i.jaSp, v, c); });
}

}  // namespace game
