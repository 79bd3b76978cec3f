#pragma once
// SetupPopupScene: the settings popup. Its two switches turn sound and
// vibration on and off and save at once; below them the accessibility
// options (the aim's sensitivity in three steps, a high-contrast aim,
// striped dangers on the minimap), saved at once too; a button replays the
// prologue over it.
#include <functional>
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

struct AccessibilityData;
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
  /// The aim's three sensitivity steps, in order (AccessibilityData::AimSensitivity).
  std::vector<engine::Ref<engine::ui::Button>> btnAimSteps;
  engine::Ref<engine::ui::Button> toggleContrast;
  engine::Ref<engine::ui::Button> togglePattern;
  /// Entry 0 the switch off, entry 1 on.
  std::vector<std::shared_ptr<engine::Sprite>> switchSps;

  void Start() override;
  void PopupInit() override;
  /// Shows entry 1 of `sps` on the button's image when `isValue`, else entry 0.
  void ToggleSpriteChange(engine::ui::Button* btn, const std::vector<std::shared_ptr<engine::Sprite>>& sps,
                          bool isValue);
  void OnClickToggleSound();
  void OnClickToggleVibration();
  void OnClickPrologue();
  /// Chooses sensitivity step `step` (0 normal .. 2 shortest drag) and saves it.
  void OnClickAimSensitivity(int step);
  void OnClickToggleContrast();
  void OnClickTogglePattern();
  /// Shows the accessibility options as saved.
  void AccessibilityInit();
  /// Applies `change` to the accessibility options, saves them and shows them.
  void ChangeAccessibility(const std::function<void(AccessibilityData&)>& change);

  /// The live settings record of the game manager (not a copy), looked up
  /// at each use so the popup never holds it across a change.
  SetupData* GetSetupDataShown() const;

  /// Builds the scene "SetupPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
