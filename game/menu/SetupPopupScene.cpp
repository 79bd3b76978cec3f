#include "game/menu/SetupPopupScene.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/core/SetupData.h"
#include "game/menu/MenuUi.h"

namespace game {

using engine::GameObject;
using engine::ui::TextAnchor;

namespace {

// The panel's height once set up, canvas units.
constexpr float kPanelHeight = 600;

}  // namespace

void SetupPopupScene::Start() {
  popupSceneName = Const::POPUP_MAIN_SETUP_KEY;
  if (engine::ui::Button* b = toggleSound.Get()) b->onClick.AddListener([this] { OnClickToggleSound(); });
  if (engine::ui::Button* b = toggleVibration.Get()) b->onClick.AddListener([this] { OnClickToggleVibration(); });
  if (engine::ui::Button* b = btnPrologue.Get()) b->onClick.AddListener([this] { OnClickPrologue(); });
  CommonPopupScene::Start();
  if (engine::ui::RectTransform* rt = bgRt.Get()) rt->SetSizeWithCurrentAnchors(1, kPanelHeight);
}

SetupData* SetupPopupScene::GetSetupDataShown() const { return GameManager::Instance().GetSetupData(); }

void SetupPopupScene::PopupInit() {
  CommonPopupScene::PopupInit();
  SetupData* setupData = GetSetupDataShown();
  if (!setupData) return;
  ToggleSpriteChange(toggleSound.Get(), soundSps, setupData->isSound);
  ToggleSpriteChange(toggleVibration.Get(), vibrationSps, setupData->isVibration);
}

void SetupPopupScene::ToggleSpriteChange(engine::ui::Button* btn,
                                         const std::vector<std::shared_ptr<engine::Sprite>>& sps, bool isValue) {
  if (!btn || sps.size() < 2) return;
  if (auto* image = btn->gameObject().GetComponent<engine::ui::Image>()) image->sprite = sps[isValue ? 1 : 0];
}

void SetupPopupScene::OnClickToggleSound() {
  SetupData* setupData = GetSetupDataShown();
  if (!setupData) return;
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

void SetupPopupScene::OnClickPrologue() {
  menuui::PlayButtonSound();
  GameManager::Instance().SetStoryPlay(StoryType::Prologue, -1);
}

void SetupPopupScene::Build(engine::Scene& scene) {
  namespace ub = uibuild;
  namespace mu = menuui;
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {560, 640});
  auto& setup = f.root->AddComponent<SetupPopupScene>();
  setup.bgRt = f.bg->GetComponent<engine::ui::RectTransform>();
  auto load = [](const char* path) { return engine::Resources::Load<engine::Sprite>(path); };
  setup.soundSps = {load("Sprites/UI/icon_sound_off"), load("Sprites/UI/icon_sound_on")};
  setup.vibrationSps = {load("Sprites/UI/icon_vibration_off"), load("Sprites/UI/icon_vibration_on")};

  mu::LocalizedLabel(mu::TopStrip("title_text", *f.bg, 78, 70, 100), 12, 50, mu::kInk, TextAnchor::MiddleCenter);
  mu::CloseIconButton(*f.bg);

  auto row = [&](const char* name, float y, int labelId, const char* toggleName, const char* icon) {
    GameObject& r = ub::Element(name, *f.bg, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-90, 116});
    ub::Fill(r, {0.55f, 0.36f, 0.24f, 0.16f});
    mu::LocalizedLabel(ub::Element("label", r, {0, 0}, {1, 1}, {0, 0.5f}, {28, 0}, {-180, 0}), labelId, 42, mu::kInk,
                       TextAnchor::MiddleLeft);
    GameObject& toggle = ub::Element(toggleName, *f.bg, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-110, y}, {100, 100});
    return &mu::SpriteButton(toggle, icon);
  };
  setup.toggleSound = row("sound_row", 110, 13, "toggle_sound", "Sprites/UI/icon_sound_on");
  setup.toggleVibration = row("vibration_row", -20, 18, "toggle_vibration", "Sprites/UI/icon_vibration_on");
  setup.btnPrologue = &mu::PlateButton(*f.bg, "btn_prologue", {0, -180}, {300, 96}, mu::kPrimaryPlate, 20);
}

}  // namespace game
