#pragma once
// OneButtonPopupScene: a modal message with one button, the close button.
// The title and message are the ones GameManager::StartModalPopup stored.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CommonPopupScene.h"

namespace engine {
class Scene;
}

namespace game {

class OneButtonPopupScene : public CommonPopupScene {
 public:
  const char* TypeName() const override { return "OneButtonPopupScene"; }

  engine::Ref<engine::ui::RectTransform> popupBgRt;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> messageText;
  /// Not used: the close button is this popup's only button.
  engine::Ref<engine::ui::Button> confirmBtn;

  void Start() override;

  /// Builds the scene "OneButtonPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
