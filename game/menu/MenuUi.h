#pragma once
// What the menu screens share: the button click, text formats, fonts and
// the small layout helpers their scene builders use (on top of uibuild).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"

namespace game::menuui {

// ---- the menus' colours ---------------------------------------------------------
inline constexpr engine::Color kGold{0.98f, 0.84f, 0.45f, 1};
inline constexpr engine::Color kCream{0.99f, 0.95f, 0.86f, 1};
inline constexpr engine::Color kNavy{0.10f, 0.11f, 0.22f, 1};
inline constexpr engine::Color kInk{0.12f, 0.09f, 0.19f, 1};
inline constexpr engine::Color kDim{0.03f, 0.02f, 0.07f, 0.72f};

/// Every menu button's click: sound 21 at (0, 0), heard within 3 to 10 world units.
void PlayButtonSound();
/// `format` with each "{i}" replaced by args[i].
std::string FormatText(std::string format, const std::vector<std::string>& args);
/// The device language, as the localization manager read it.
engine::Language Language();
/// Gives `label` the language's font and the database text `id`.
void SetLocalizedText(engine::ui::Text& label, int id, engine::Language language);
/// The object at a path of names below `from` (inactive included), or null.
engine::GameObject* FindBelow(engine::GameObject& from, const std::string& path);

// ---- layout -----------------------------------------------------------------------------
/// An image showing the sprite at a resource path ("Sprites/UI/icon_lock").
engine::ui::Image& Picture(engine::GameObject& go, const std::string& sprite,
                           engine::ui::ImageType type = engine::ui::ImageType::Simple, bool raycastTarget = false);
/// A button whose own image shows `sprite` (a sliced button plate or an icon).
engine::ui::Button& SpriteButton(engine::GameObject& go, const std::string& sprite,
                                 engine::ui::ImageType type = engine::ui::ImageType::Simple);
/// A label filled from database text `id` once the texts are loaded; it
/// shrinks to fit. Without `wrap` a line breaks only where the text says.
engine::ui::Text& LocalizedLabel(engine::GameObject& go, int id, int fontSize, engine::Color color,
                                 engine::ui::TextAnchor alignment, bool wrap = true);
/// A centred element of a given size at `position` from the parent's centre.
engine::GameObject& Centered(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                             engine::Vec2 size);
/// A full-width strip of height `height`, its centre `y` canvas units below the parent's top edge.
engine::GameObject& TopStrip(const std::string& name, engine::GameObject& parent, float y, float height,
                             float inset = 0);
/// A label that shrinks to fit its rectangle (long words, three languages).
/// Without `wrap` a line breaks only where the text says.
engine::ui::Text& FitLabel(engine::GameObject& go, const std::string& text, int maxSize, engine::Color color,
                           engine::ui::TextAnchor alignment, bool wrap = true);

// ---- popups -----------------------------------------------------------------------------
/// The objects every popup's layout starts from.
struct PopupFrame {
  engine::GameObject* root = nullptr;   ///< "frame": the popup's canvas, above the screens
  engine::GameObject* group = nullptr;  ///< "frame/ui_group": dims the screen below, takes every press
  engine::GameObject* bg = nullptr;     ///< "frame/ui_group/bg": the popup's panel
};
/// Canvas sorting order of the popups (over the screens, under the loading screen).
inline constexpr int kPopupSortingOrder = 10;
/// Builds "frame/ui_group/bg" with a panel of `bgSize` canvas units.
PopupFrame BuildPopupFrame(engine::Scene& scene, engine::Vec2 bgSize);
/// The round close button at the panel's upper right corner ("btn_popup_close").
engine::ui::Button& CloseIconButton(engine::GameObject& bg);
/// A plate button with a label from database text `labelId`.
engine::ui::Button& PlateButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                engine::Vec2 size, const std::string& plate, int labelId,
                                engine::ui::Text** label = nullptr);
/// The orange plate of a confirming button and the blue one of the others.
inline constexpr const char* kPrimaryPlate = "Sprites/UI/button_normal";
inline constexpr const char* kSecondaryPlate = "Sprites/UI/button_secondary_normal";

}  // namespace game::menuui
