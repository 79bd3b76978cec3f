#pragma once
// LoadingScene: the controller of the loading screen added on top of the main
// scene at start-up: a bar, the animated "Loading..." label and a tip.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceLanguage.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class LoadingScene : public engine::Component {
 public:
  const char* TypeName() const override { return "LoadingScene"; }

  /// The loading canvas's rectangle.
  engine::Ref<engine::ui::RectTransform> canvasRt;
  /// The bar's fill image; its anchored x slides it in from the left.
  engine::Ref<engine::ui::RectTransform> gaugeRt;
  /// Canvas width (canvas units) times the canvas's horizontal scale, taken at set-up.
  float width = 0;
  /// The tip's label.
  engine::Ref<engine::ui::Text> textHelp;

  /// Reports itself to the game manager when it first becomes active.
  void Start() override;
  /// Shows `tutorial` as the tip in the font of `language`; the bar at 0.
  void LoadingSceneInit(const std::string& tutorial, engine::Language language);
  /// Moves the bar to `percent` tenths of a percent (1000 full; above counts as 1000).
  void SetLoadingPercent(int percent);

  /// Builds the scene "LoadingScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
