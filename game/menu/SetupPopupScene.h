#pragma once
// SetupPopupScene: the settings popup. Its two switches turn sound and
// vibration on and off and save at once; a button replays the prologue over
// it.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/CommonPopupScene.h"

namespace engine {
class Scene;
}

namespace game {

struct SetupData;

class SetupPopupScene : public CommonPopupScene {
 public:
  const char* TypeName() const override { return "SetupPopupScene"; }

  engine::Ref<engine::ui::RectTransform> bgRt;
  engine::Ref<engine::ui::Button> toggleSound;
  engine::Ref<engine::ui::Button> toggleVibration;
  engine::Ref<engine::ui::Button> btnPrologue;
  /// Entry 0 shows the off state, entry 1 the on state.
  std::vector<std::shared_ptr<engine::Sprite>> soundSps;
  std::vector<std::shared_ptr<engine::Sprite>> vibrationSps;

  void Start() override;
  void PopupInit() override;
  /// Shows entry 1 of `sps` on the button's image when `isValue`, else entry 0.
  void ToggleSpriteChange(engine::ui::Button* btn, const std::vector<std::shared_ptr<engine::Sprite>>& sps,
                          bool isValue);
  void OnClickToggleSound();
  void OnClickToggleVibration();
  void OnClickPrologue();

  /// The live settings record of the game manager (not a copy), looked up
  /// at each use so the popup never holds it across a change.
  SetupData* GetSetupDataShown() const;

  /// Builds the scene "SetupPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
