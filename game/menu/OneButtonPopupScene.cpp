/*
 * Lays out the one-button message popup in Build and, when the popup starts, fills the panel's
 * title and message groups.
 */
#include "game/menu/OneButtonPopupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"

namespace game {

using engine::GameObject;

namespace mu = menuui;

void OneButtonPopupScene::Start() {
  popupSceneName = Const::POPUP_MODAL_ONE_BUTTON_KEY;
  CommonPopupScene::Start();
  // The path must match the names BuildPopupFrame gives its objects; without the panel an error is
  // logged and no message is filled in.
  GameObject* bg = FindInPopup("frame/ui_group/bg");
  if (!bg) {
    LOG_ERROR("OneButtonPopupScene: the panel 'frame/ui_group/bg' is missing");
    return;
  }
  popupBgRt = bg->GetComponent<engine::ui::RectTransform>();
  FillModalMessage(*bg, titleText, messageText);
}

void OneButtonPopupScene::Build(engine::Scene& scene) {
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {580, 440});
  f.root->AddComponent<OneButtonPopupScene>();
  BuildModalMessageGroups(*f.bg);
  mu::PlateButton(*f.bg, "btn_popup_close", {0, -140}, {250, 96}, mu::kPrimaryPlate, 29);
}

}  // namespace game
