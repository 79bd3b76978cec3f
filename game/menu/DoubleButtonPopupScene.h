#pragma once
// DoubleButtonPopupScene: a modal message with a close button and a confirm
// button that runs the action GameManager::StartModalPopup stored, then
// closes.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CommonPopupScene.h"

namespace engine {
class Scene;
}

namespace game {

class DoubleButtonPopupScene : public CommonPopupScene {
 public:
  const char* TypeName() const override { return "DoubleButtonPopupScene"; }

  engine::Ref<engine::ui::RectTransform> popupBgRt;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::ui::Button> confirmBtn;
  std::function<void()> confirmAction;

  void Start() override;
  /// Runs the stored action, then closes.
  void OnClickConfirm();

  /// Builds the scene "DoubleButtonPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
