/*
 * Binds the names used in templates to the members of the localized text and image components.
 * Plain members are bound directly, while sprites go through a custom reader that turns a path
 * into a sprite.
 */
#include "game/services/ServiceComponents.h"

#include "engine/io/AssetFields.h"
#include "engine/io/ComponentRegistry.h"
#include "game/services/LocalizedImage.h"
#include "game/services/LocalizedText.h"

namespace game {

void RegisterServiceComponents() {
  engine::ComponentRegistry::Register<LocalizedText>("LocalizedText")
      .Field("text", &LocalizedText::text)
      .Field("koString", &LocalizedText::koString)
      .Field("enString", &LocalizedText::enString)
      .Field("jaString", &LocalizedText::jaString)
      .Field("textID", &LocalizedText::textID);
  using Img = LocalizedImage;
  // Builds one reader per sprite member. The member pointer is captured by value, because the
  // reader is used after this lambda has returned.
  auto sprite = [](std::shared_ptr<engine::Sprite> Img::*member) {
    return [member](Img& i, const engine::Json& v, engine::FieldContext& c) {
      return engine::ReadSpritePath(v, i.*member, c);
    };
  };
  engine::ComponentRegistry::Register<Img>("LocalizedImage")
      .Field("image", &Img::image)
      .Custom("koSp", sprite(&Img::koSp))
      .Custom("enSp", sprite(&Img::enSp))
      .Custom("jaSp", sprite(&Img::jaSp));
}

}  // namespace game
