/*
 * Runs a popup from its set-up to the removal of its scene. Start finds the shared frame parts and
 * then opens the popup, loading its data before PopupInit runs. Closing unloads the scene by
 * popupSceneName, so a subclass must set that name before this Start runs. The two modal helpers
 * work as a pair: one builds both message groups hidden, the other fills one and shows it.
 */
#include "game/menu/CommonPopupScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"
#include "game/services/LocalizedManager.h"

namespace game {

// A match below the controller's object wins over the same path at the scene roots. The result is
// also null when the object belongs to no scene.
engine::GameObject* CommonPopupScene::FindInPopup(const std::string& path) const {
  if (engine::Transform* t = gameObject().transform().Find(path)) return &t->gameObject();
  engine::Scene* scene = gameObject().scene();
  return scene ? scene->Find(path) : nullptr;
}

void CommonPopupScene::Start() {
  if (engine::GameObject* group = FindInPopup("frame/ui_group")) {
    uiGroupRt = group->GetComponent<engine::ui::RectTransform>();
    if (uiGroupRt) uiGroupRt->SetOffsetMax({0, 0});
  } else {
    LOG_ERROR("%s: the group 'frame/ui_group' is missing from the layout", popupSceneName.c_str());
  }
  engine::GameObject* close = FindInPopup("frame/ui_group/bg/btn_popup_close");
  btnPopupClose = close ? close->GetComponent<engine::ui::Button>() : nullptr;
  if (engine::ui::Button* b = btnPopupClose.Get())
    b->onClick.AddListener([this] { PopupClose(); });
  else
    LOG_ERROR("%s: the button 'frame/ui_group/bg/btn_popup_close' is missing", popupSceneName.c_str());
  // Reached even when the group or the button was missing: those cases are logged and the popup
  // still opens.
  PopupOpen();
}

void CommonPopupScene::PopupOpen() {
  PopupDataLoad();
  PopupInit();
}

void CommonPopupScene::PopupClose() {
  // A second press before the scene is gone stops here, so the click and the unload happen once.
  if (isClosing_) return;
  isClosing_ = true;
  menuui::PlayButtonSound();
  engine::Scenes().UnloadScene(popupSceneName);
}

// The title alone picks the group. With title "" and message "Saved", message_text below
// message_one gets "Saved" and titleText keeps its old value. A missing text is skipped silently,
// a missing group is logged.
void CommonPopupScene::FillModalMessage(engine::GameObject& bg, engine::Ref<engine::ui::Text>& titleText,
                                        engine::Ref<engine::ui::Text>& messageText) {
  GameManager& gm = GameManager::Instance();
  const std::string& title = gm.GetModalTitleString();
  const std::string& message = gm.GetModalMessageString();
  auto textAt = [&bg](const char* path) -> engine::ui::Text* {
    engine::GameObject* go = menuui::FindBelow(bg, path);
    return go ? go->GetComponent<engine::ui::Text>() : nullptr;
  };
  engine::Language language = LocalizedManager::Instance().GetSystemLanguage();
  auto font = LocalizedManager::Instance().GetFont(language);
  const char* groupPath = title.empty() ? "message_one" : "message_two";
  if (title.empty()) {
    messageText = textAt("message_one/message_text");
  } else {
    titleText = textAt("message_two/title_text");
    messageText = textAt("message_two/message_text");
    if (engine::ui::Text* t = titleText.Get()) {
      t->font = font;
      t->text = title;
    }
  }
  if (engine::ui::Text* t = messageText.Get()) {
    t->font = font;
    t->text = message;
  }
  if (engine::GameObject* group = menuui::FindBelow(bg, groupPath))
    group->SetActive(true);
  else
    LOG_ERROR("%s: the group 'bg/%s' is missing from the layout", popupSceneName.c_str(), groupPath);
}

// "message_one" (a message alone) and "message_two" (a title and a message),
// both hidden until the popup fills one.
void CommonPopupScene::BuildModalMessageGroups(engine::GameObject& bg) {
  namespace ub = uibuild;
  namespace mu = menuui;
  using engine::GameObject;
  using engine::ui::TextAnchor;
  // FillModalMessage looks these groups and texts up by name, so a rename has to be made in both
  // places.
  GameObject& one = ub::Element("message_one", bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {-80, -200});
  mu::FitLabel(ub::Stretched("message_text", one), "", 38, mu::kInk, TextAnchor::MiddleCenter);
  one.SetActive(false);
  GameObject& two = ub::Element("message_two", bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {-80, -200});
  mu::FitLabel(ub::Element("title_text", two, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 64}), "", 46, mu::kInk,
               TextAnchor::MiddleCenter);
  // The message is 80 shorter than the group and sits at its bottom; the title takes 64 at the
  // top, which leaves a gap of 16.
  mu::FitLabel(ub::Element("message_text", two, {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -80}), "", 36, mu::kInk,
               TextAnchor::MiddleCenter);
  two.SetActive(false);
}

bool CommonPopupScene::OnBackKey() {
  // What the close button does while it is shown; a popup that hides it
  // (a story still being told) keeps the key from the screen below.
  PressIfShown(btnPopupClose);
  // DispatchBackKey stops at the first handler that returns true.
  return true;
}

}  // namespace game
