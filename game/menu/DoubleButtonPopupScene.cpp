/*
 * Binds the confirm button of a modal to the action held by GameManager and has the message filled
 * in. Build lays out the objects and Start later finds them by name, so the names in both must
 * agree. A missing panel ends Start early, while a missing confirm button is logged and the
 * message is still filled.
 */
#include "game/menu/DoubleButtonPopupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"

namespace game {

using engine::GameObject;

namespace mu = menuui;

void DoubleButtonPopupScene::Start() {
  popupSceneName = Const::POPUP_MODAL_DOUBLE_BUTTON_KEY;
  CommonPopupScene::Start();
  GameObject* bg = FindInPopup("frame/ui_group/bg");
  if (!bg) {
    LOG_ERROR("DoubleButtonPopupScene: the panel 'frame/ui_group/bg' is missing");
    return;
  }
  GameObject* confirm = mu::FindBelow(*bg, "btn_popup_confirm");
  confirmBtn = confirm ? confirm->GetComponent<engine::ui::Button>() : nullptr;
  confirmAction = GameManager::Instance().GetModalPopupAction();
  if (engine::ui::Button* b = confirmBtn.Get())
    b->onClick.AddListener([this] { OnClickConfirm(); });
  else
    LOG_ERROR("DoubleButtonPopupScene: the button 'bg/btn_popup_confirm' is missing");
  popupBgRt = bg->GetComponent<engine::ui::RectTransform>();
  FillModalMessage(*bg, titleText, messageText);
}

void DoubleButtonPopupScene::OnClickConfirm() {
  // Calling an empty std::function throws, hence the test. The action runs while the popup is
  // still open.
  if (confirmAction) confirmAction();
  PopupClose();
}

void DoubleButtonPopupScene::Build(engine::Scene& scene) {
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {580, 440});
  f.root->AddComponent<DoubleButtonPopupScene>();
  BuildModalMessageGroups(*f.bg);
  mu::PlateButton(*f.bg, "btn_popup_close", {-136, -140}, {240, 96}, mu::kSecondaryPlate, 11);
  mu::PlateButton(*f.bg, "btn_popup_confirm", {136, -140}, {240, 96}, mu::kPrimaryPlate, 29);
}

}  // namespace game
