/*
 * Runs the settings popup: it builds the panel, shows the saved options and writes each change
 * back to the game manager. Build creates the widgets and fills the refs, Start hooks a listener
 * to each button it finds, and PopupInit paints the widgets from the saved records. Sound and
 * vibration are flipped directly in the record that GetSetupDataShown returns, while the
 * accessibility handlers go through ChangeAccessibility, which edits a copy, stores it and
 * repaints. Sprite pairs hold off at index 0 and on at index 1, and the place of an aim button in
 * its list is its step number.
 */
#include "game/menu/SetupPopupScene.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/core/AccessibilityData.h"
#include "game/core/SetupData.h"
#include "game/menu/MenuUi.h"
#include "game/menu/RecordTextIds.h"

namespace game {

using engine::GameObject;
using engine::ui::TextAnchor;

namespace {

// The panel's size once set up, canvas units.
constexpr float kPanelWidth = 600;
constexpr float kPanelHeight = 1060;
// From the panel's top edge to an element's centre, as the panel's centre sees it.
constexpr float FromTop(float y) { return kPanelHeight / 2 - y; }

}  // namespace

// The name and the listeners are set before the base Start runs, the height after it. A ref that
// is still empty here is skipped and its button gets no listener.
void SetupPopupScene::Start() {
  popupSceneName = Const::POPUP_MAIN_SETUP_KEY;
  if (engine::ui::Button* b = toggleSound.Get()) b->onClick.AddListener([this] { OnClickToggleSound(); });
  if (engine::ui::Button* b = toggleVibration.Get()) b->onClick.AddListener([this] { OnClickToggleVibration(); });
  if (engine::ui::Button* b = btnPrologue.Get()) b->onClick.AddListener([this] { OnClickPrologue(); });
  // The index is captured by value, so each button keeps its own step after the loop has moved on.
  for (size_t i = 0; i < btnAimSteps.size(); ++i)
    if (engine::ui::Button* b = btnAimSteps[i].Get()) b->onClick.AddListener([this, i] { OnClickAimSensitivity(int(i)); });
  if (engine::ui::Button* b = toggleContrast.Get()) b->onClick.AddListener([this] { OnClickToggleContrast(); });
  if (engine::ui::Button* b = togglePattern.Get()) b->onClick.AddListener([this] { OnClickTogglePattern(); });
  CommonPopupScene::Start();
  // Axis 1 is the vertical one; the width is left alone.
  if (engine::ui::RectTransform* rt = bgRt.Get()) rt->SetSizeWithCurrentAnchors(1, kPanelHeight);
}

SetupData* SetupPopupScene::GetSetupDataShown() const { return GameManager::Instance().GetSetupData(); }

// The accessibility part has its own record, so it is painted before the null check and shows even
// when there is no setup record.
void SetupPopupScene::PopupInit() {
  CommonPopupScene::PopupInit();
  AccessibilityInit();
  SetupData* setupData = GetSetupDataShown();
  if (!setupData) return;
  ToggleSpriteChange(toggleSound.Get(), soundSps, setupData->isSound);
  ToggleSpriteChange(toggleVibration.Get(), vibrationSps, setupData->isVibration);
}

// Does nothing without a button or with fewer than two sprites, so the indexing below stays in
// range.
void SetupPopupScene::ToggleSpriteChange(engine::ui::Button* btn,
                                         const std::vector<std::shared_ptr<engine::Sprite>>& sps, bool isValue) {
  if (!btn || sps.size() < 2) return;
  if (auto* image = btn->gameObject().GetComponent<engine::ui::Image>()) image->sprite = sps[isValue ? 1 : 0];
}

void SetupPopupScene::OnClickToggleSound() {
  SetupData* setupData = GetSetupDataShown();
  if (!setupData) return;
  // The flip comes first because the sprite and the save below both read the new value from this
  // same record.
  setupData->isSound = !setupData->isSound;
  ToggleSpriteChange(toggleSound.Get(), soundSps, setupData->isSound);
  GameManager::Instance().SetChangeSetupData(*setupData);
  // After the change, so switching sound off makes no click and switching it on is heard.
  menuui::PlayButtonSound();
}

void SetupPopupScene::OnClickToggleVibration() {
  SetupData* setupData = GetSetupDataShown();
  if (!setupData) return;
  setupData->isVibration = !setupData->isVibration;
  ToggleSpriteChange(toggleVibration.Get(), vibrationSps, setupData->isVibration);
  GameManager::Instance().SetChangeSetupData(*setupData);
  menuui::PlayButtonSound();
}

// The step whose index equals the saved value gets the primary plate and the others the secondary
// one. A saved value that matches no index leaves them all secondary.
void SetupPopupScene::AccessibilityInit() {
  const AccessibilityData& a = GameManager::Instance().GetAccessibilityData();
  for (size_t i = 0; i < btnAimSteps.size(); ++i)
    if (engine::ui::Button* b = btnAimSteps[i].Get())
      if (auto* image = b->gameObject().GetComponent<engine::ui::Image>())
        image->SetSprite(int(i) == a.aimSensitivity ? menuui::kPrimaryPlate : menuui::kSecondaryPlate);
  ToggleSpriteChange(toggleContrast.Get(), switchSps, a.isHighContrast);
  ToggleSpriteChange(togglePattern.Get(), switchSps, a.isDangerPattern);
}

// Works on a copy of the whole record, so the options that `change` leaves alone are stored
// unchanged. AccessibilityInit reads from the manager again, so it must follow the store or it
// would paint the old values.
void SetupPopupScene::ChangeAccessibility(const std::function<void(AccessibilityData&)>& change) {
  AccessibilityData a = GameManager::Instance().GetAccessibilityData();
  change(a);
  GameManager::Instance().SetChangeAccessibilityData(a);
  AccessibilityInit();
  menuui::PlayButtonSound();
}

void SetupPopupScene::OnClickAimSensitivity(int step) {
  ChangeAccessibility([step](AccessibilityData& a) { a.aimSensitivity = step; });
}

void SetupPopupScene::OnClickToggleContrast() {
  ChangeAccessibility([](AccessibilityData& a) { a.isHighContrast = !a.isHighContrast; });
}

void SetupPopupScene::OnClickTogglePattern() {
  ChangeAccessibility([](AccessibilityData& a) { a.isDangerPattern = !a.isDangerPattern; });
}

void SetupPopupScene::OnClickPrologue() {
  menuui::PlayButtonSound();
  GameManager::Instance().SetStoryPlay(StoryType::Prologue, -1);
}

// Vertical places are given as distances from the panel's top edge and turned by FromTop into
// offsets from its centre.
void SetupPopupScene::Build(engine::Scene& scene) {
  namespace ub = uibuild;
  namespace mu = menuui;
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {kPanelWidth, kPanelHeight});
  auto& setup = f.root->AddComponent<SetupPopupScene>();
  setup.bgRt = f.bg->GetComponent<engine::ui::RectTransform>();
  auto load = [](const char* path) { return engine::Resources::Load<engine::Sprite>(path); };
  // Off comes first in each pair; ToggleSpriteChange relies on that order.
  setup.soundSps = {load("Sprites/UI/icon_sound_off"), load("Sprites/UI/icon_sound_on")};
  setup.vibrationSps = {load("Sprites/UI/icon_vibration_off"), load("Sprites/UI/icon_vibration_on")};
  setup.switchSps = {load("Sprites/UI/icon_switch_off"), load("Sprites/UI/icon_switch_on")};

  mu::LocalizedLabel(mu::TopStrip("title_text", *f.bg, 78, 70, 100), 12, 50, mu::kInk, TextAnchor::MiddleCenter);
  mu::CloseIconButton(*f.bg);

  auto row = [&](const char* name, float y, int labelId, const char* toggleName, const char* icon,
                 engine::Vec2 toggleSize = {100, 100}, int fontSize = 42) {
    // The row spans the panel less 90 units: 600 - 90 = 510 wide, 45 in from each side.
    GameObject& r = ub::Element(name, *f.bg, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-90, 116});
    ub::Fill(r, {0.55f, 0.36f, 0.24f, 0.16f});
    // The label starts 28 units into the row and is 510 - 200 = 310 wide, so it ends at 338, short
    // of the toggle, whose left edge is at 385 or further.
    mu::LocalizedLabel(ub::Element("label", r, {0, 0}, {1, 1}, {0, 0.5f}, {28, 0}, {-200, 0}), labelId, fontSize,
                       mu::kInk, TextAnchor::MiddleLeft);
    // The toggle is a child of the panel, not of the row, so its offset of -110 counts from the
    // panel's right edge.
    GameObject& toggle = ub::Element(toggleName, *f.bg, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-110, y}, toggleSize);
    return &mu::SpriteButton(toggle, icon);
  };
  // FromTop(196) is 530 - 196 = 334 above the centre. The icon is only a starting look; PopupInit
  // swaps in the one for the saved state.
  setup.toggleSound = row("sound_row", FromTop(196), 13, "toggle_sound", "Sprites/UI/icon_sound_on");
  setup.toggleVibration = row("vibration_row", FromTop(326), 18, "toggle_vibration", "Sprites/UI/icon_vibration_on");

  // ---- accessibility: a heading with a rule, the sensitivity steps, two switches
  GameObject& heading = ub::Element("accessibility_heading", *f.bg, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f},
                                    {0, FromTop(430)}, {-90, 56});
  mu::LocalizedLabel(heading, recordtext::kAccessibility, 34, engine::Color{0.62f, 0.28f, 0.12f, 1},
                     TextAnchor::MiddleCenter, false);
  ub::Fill(ub::Element("rule", heading, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 3}), {0.62f, 0.28f, 0.12f, 0.5f});
  // This row is taller than the others: 548 ± 88 covers 460 to 636 from the top, just under the
  // heading's end at 458.
  GameObject& aim = ub::Element("aim_row", *f.bg, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, FromTop(548)}, {-90, 176});
  ub::Fill(aim, {0.55f, 0.36f, 0.24f, 0.16f});
  mu::LocalizedLabel(mu::TopStrip("label", aim, 38, 56), recordtext::kAimSensitivity, 36, mu::kInk, TextAnchor::MiddleCenter,
                     false);
  for (int step = 0; step < 3; ++step) {
    engine::ui::Text* label = nullptr;
    // The centres fall at -160, 0 and 160, so plates 150 wide leave gaps of 10. The label ids must
    // be consecutive from kAimNormal.
    auto& b = mu::PlateButton(aim, "btn_aim_" + std::to_string(step), {float(step - 1) * 160, -26}, {150, 84},
                              step == 0 ? mu::kPrimaryPlate : mu::kSecondaryPlate, recordtext::kAimNormal + step, &label);
    if (label) label->resizeTextMaxSize = 30;
    // Pushed in step order, because Start and AccessibilityInit take the index as the step.
    setup.btnAimSteps.push_back(&b);
  }
  setup.toggleContrast = row("contrast_row", FromTop(716), recordtext::kHighContrastAim, "toggle_contrast",
                             "Sprites/UI/icon_switch_off", {120, 72}, 34);
  setup.togglePattern = row("pattern_row", FromTop(846), recordtext::kDangerPattern, "toggle_pattern",
                            "Sprites/UI/icon_switch_off", {120, 72}, 34);
  setup.btnPrologue =
      &mu::PlateButton(*f.bg, "btn_prologue", {0, FromTop(968)}, {300, 96}, mu::kPrimaryPlate, 20);
}

}  // namespace game
