#pragma once
// MainScene: the home screen's controller. It starts the game manager's
// start-up with itself when the scene loads; its set-up fits the canvas,
// binds the settings, other-games and arrow buttons, shows every dungeon
// card from the saved progress and starts the carousel on the dungeon
// played last.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BackKeyHandler.h"
#include "game/core/MainSceneControl.h"

namespace engine {
class Scene;
}

namespace game {

class MainDungeonButton;
class ScrollRectSnap;

class MainScene : public engine::Component, public MainSceneControl, public BackKeyHandler {
 public:
  const char* TypeName() const override { return "MainScene"; }

  /// The canvas object named "MainUICanvas" (found at set-up).
  engine::Ref<engine::Transform> canvasTr;
  engine::Ref<engine::ui::Button> btnSetup;
  engine::Ref<engine::ui::Button> btnOtherGames;
  engine::Ref<engine::ui::Button> btnStats;  ///< opens the records popup
  engine::Ref<engine::ui::Button> btnNext;
  engine::Ref<engine::ui::Button> btnPrevious;
  /// The cards in carousel order; card i stands for dungeon i.
  std::vector<engine::Ref<MainDungeonButton>> btnDungeons;
  engine::Ref<ScrollRectSnap> scrollRectSnap;
  /// Rectangles shrunk on screens shorter than 1280 canvas units.
  std::vector<engine::Ref<engine::ui::RectTransform>> sizeCanges;
  /// The card the carousel shows, 0..2.
  int dungeonSlideID = 0;

  /// Starts GameManager::IGameManagerInit with this controller.
  void Awake() override;
  engine::Routine IMainSceneInit() override;

  void CanvasInit();
  bool UIAddListener();
  void StageButtonInit();
  /// Plays the click and adds the popup scene `key` on top.
  void OnClickMainPopupOpen(const std::string& key);
  /// The arrows: `step` +1 slides right, -1 left.
  void OnClickDungeonSlide(int step);
  /// The back key on the home screen: the two-button popup asks whether to
  /// quit; its confirm ends the run, its cancel only closes it.
  bool OnBackKey() override;
  /// Shows card `target` (clamped to 0..2).
  void SlideChangeID(int target);
  /// Clamps `target` to 0..2 in place and shows the arrows that lead somewhere.
  void SetActiveSlideButtons(int& target);

  /// Builds the scene "MainScene".
  static void Build(engine::Scene& scene);

 private:
  bool listenersBound_ = false;
};

}  // namespace game
