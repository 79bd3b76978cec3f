/*
 * Provides the sound, text and layout helpers that menu scenes are put together from. The layout
 * helpers stack: Picture gives an object its image, SpriteButton makes that image pressable, and
 * PlateButton adds a localized label on a centred plate. FitLabel sets the limits within which a
 * label shrinks; LocalizedLabel builds on it, leaving the text empty and attaching a LocalizedText
 * that holds the id. The functions keep no state of their own: language, fonts and texts come from
 * LocalizedManager.
 */
#include "game/menu/MenuUi.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/core/Const.h"
#include "game/services/LocalizedManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"

namespace game::menuui {

using engine::GameObject;
using engine::Vec2;

void PlayButtonSound() { SoundManager::Instance().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK); }

std::string FormatText(std::string format, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string key = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted text, so an argument containing its own placeholder
    // cannot loop for ever. With "{0} s, {1} jumps" and the arguments 12 and 3, the first pass
    // gives "12 s, {1} jumps" and the second "12 s, 3 jumps".
    for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + args[i].size()))
      format.replace(at, key.size(), args[i]);
  }
  return format;
}

engine::Language Language() { return LocalizedManager::Instance().GetSystemLanguage(); }

void SetLocalizedText(engine::ui::Text& label, int id, engine::Language language) {
  LocalizedManager& m = LocalizedManager::Instance();
  label.font = m.GetFont(language);
  label.text = m.GetLocalizedTextData(id, language);
}

GameObject* FindBelow(GameObject& from, const std::string& path) {
  engine::Transform* t = from.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

engine::ui::Image& Picture(GameObject& go, const std::string& sprite, engine::ui::ImageType type, bool raycastTarget) {
  auto& image = go.AddComponent<engine::ui::Image>();
  image.SetSprite(sprite);
  image.type = type;
  image.raycastTarget = raycastTarget;
  return image;
}

engine::ui::Button& SpriteButton(GameObject& go, const std::string& sprite, engine::ui::ImageType type) {
  // The image has to take raycasts, unlike Picture's default, because it is the surface that
  // receives the button's presses.
  auto& image = Picture(go, sprite, type, true);
  auto& button = go.AddComponent<engine::ui::Button>();
  button.targetGraphic = &image;
  return button;
}

engine::ui::Text& LocalizedLabel(GameObject& go, int id, int fontSize, engine::Color color,
                                 engine::ui::TextAnchor alignment, bool wrap) {
  auto& label = FitLabel(go, "", fontSize, color, alignment, wrap);
  go.AddComponent<LocalizedText>().textID = id;
  return label;
}

GameObject& Centered(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
  return uibuild::Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

GameObject& TopStrip(const std::string& name, GameObject& parent, float y, float height, float inset) {
  // The anchors lie on the parent's top edge, so a distance downwards is a negative y. With y 64,
  // height 60 and inset 110 on a panel 640 wide, the strip is 640 - 220 = 420 wide and covers 34
  // to 94 units below the top.
  return uibuild::Element(name, parent, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -y}, {-2 * inset, height});
}

engine::ui::Text& FitLabel(GameObject& go, const std::string& text, int maxSize, engine::Color color,
                           engine::ui::TextAnchor alignment, bool wrap) {
  auto& label = uibuild::Label(go, text, maxSize, color, alignment);
  label.resizeTextForBestFit = true;
  label.horizontalOverflow = wrap ? engine::ui::HorizontalWrapMode::Wrap : engine::ui::HorizontalWrapMode::Overflow;
  // Integer arithmetic: a wrapped label of size 36 may shrink to 18, an unwrapped one of size 52
  // to 104 / 5 = 20. The floors of 10 and 12 take over for small sizes.
  label.resizeTextMinSize = wrap ? std::max(10, maxSize / 2) : std::max(12, maxSize * 2 / 5);
  label.resizeTextMaxSize = maxSize;
  return label;
}

PopupFrame BuildPopupFrame(engine::Scene& scene, Vec2 bgSize) {
  PopupFrame f;
  f.root = &uibuild::CanvasRoot(scene, "frame", kPopupSortingOrder);
  f.group = &uibuild::Stretched("ui_group", *f.root);
  uibuild::Fill(*f.group, kDim, true);
  f.bg = &Centered("bg", *f.group, {0, 0}, bgSize);
  Picture(*f.bg, "Sprites/UI/popup_frame", engine::ui::ImageType::Sliced, true);
  return f;
}

engine::ui::Button& CloseIconButton(GameObject& bg) {
  GameObject& go = uibuild::Element("btn_popup_close", bg, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-22, -22}, {92, 92});
  return SpriteButton(go, "Sprites/UI/button_close");
}

engine::ui::Button& PlateButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                                const std::string& plate, int labelId, engine::ui::Text** label) {
  GameObject& go = Centered(name, parent, position, size);
  auto& button = SpriteButton(go, plate, engine::ui::ImageType::Sliced);
  // The size is relative to the stretched anchors: on a plate of 250 x 96 the label gets 218 x 76,
  // raised by 4.
  GameObject& text = uibuild::Element("label", go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-32, -20});
  auto& t = LocalizedLabel(text, labelId, 36, engine::Color::White(), engine::ui::TextAnchor::MiddleCenter);
  if (label) *label = &t;
  return button;
}

}  // namespace game::menuui
