#pragma once
// StageScene: the controller of the play screen, on the scene object named
// "StageScene" (the game manager finds it by that name). It loads the stage
// map of the current dungeon and stage, places the player and the follow
// camera, starts the music and the play timer, and uncovers the screen; it
// rebuilds the stage for a retry or the next stage, and fades to the clear
// popup. The minimap window (MiniMapInit, the map buttons) and the tutorial
// popup (SetTutorialData, TutorialDisable) are called from here and from the
// player; their behaviour lives with the minimap and the tutorial popup.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Resources.h"
#include "engine/platform/DeviceLanguage.h"
#include "game/core/BackKeyHandler.h"
#include "game/core/MiniMapData.h"
#include "game/core/StageSceneControl.h"
#include "game/player/PlayerSceneLink.h"
#include "game/services/TutorialTextData.h"

namespace engine {
class FollowCamera;
struct Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class FadeEffect;
class MiniMapCameraControl;
class Player;
class Stage;
class StageClearPopup;

/// The tutorial shown last in a stage (cached per dungeon and stage).
struct TutorialData {
  int dungeonID = -1;
  int stageID = -1;
  TutorialTextData datas;
};

class StageScene : public engine::Component, public StageSceneControl, public PlayerSceneLink, public BackKeyHandler {
 public:
  const char* TypeName() const override { return "StageScene"; }

  /// Finds the canvas and the stage parent, opens the interface group to the
  /// whole canvas and binds the buttons.
  void Awake() override;
  /// Covers the screen, takes the test-play stage when asked, sets the stage up.
  void Start() override;
  void OnDestroy() override;

  // ---- the stage -----------------------------------------------------------------
  /// Loads and sets up the stage (the 18 steps of a set-up).
  void StageSetting(int dungeonID, int stageID);
  /// "Prefabs/Dungeon/<d>/D_<d>_S_<s>", or the test override when one is set.
  static std::string StageLayoutPath(int dungeonID, int stageID);
  /// Tests only: every set-up loads this map instead ("" restores the real paths).
  static void SetStageLayoutOverride(std::string resourcePath);
  /// Whether stage (d, s) has a map to play (nothing is loaded). A stage
  /// without one is never offered: the list shows it locked and the clear
  /// popup offers no Next to it.
  static bool IsStageAvailable(int dungeonID, int stageID);
  /// The stage that Next goes to after (d, s) by the dungeon order, whatever
  /// the stones; false after the last stage of the last dungeon.
  static bool NextStageOf(int dungeonID, int stageID, int& nextDungeonID, int& nextStageID);

  // ---- what the game manager asks (StageSceneControl) -------------------------------
  /// Sets the state to Retry and rebuilds the stage after a fade.
  void RetryStart() override;
  /// Replaces the cleared stage by the next one.
  void NextStageStart() override;
  void SetStageGetStoneSprite(int getCount) override;
  /// The death pose and the end of any touch.
  void SetGameOverPlayerAnimation() override;
  /// Freezes the player, fades in and opens the clear popup.
  void SetClearPopupOpen() override;

  engine::Routine IRetryStart();
  engine::Routine INextStageStart();
  engine::Routine IClearPopupOpen();
  /// A stage whose map cannot be built is not started: back to the stage list,
  /// which then tells the player so in a one-button popup.
  void StageLoadFailed(int dungeonID, int stageID);

  // ---- buttons ------------------------------------------------------------------------
  void OnClickBack();
  /// The back key: the clear popup's stage-list button when it is shown,
  /// else closes the minimap window when it is open, else the back button.
  bool OnBackKey() override;
  void OnClickRetry();

  // ---- minimap and tutorial call points (their own modules fill them in) --------------
  /// Places the minimap window from the saved record and shows its buttons.
  void MiniMapInit();
  /// The minimap camera follows the player again.
  void SetMiniMapCameraTrace();
  void OnClickMapOpen();
  void OnClickMapClose();
  void OnClickMapLeft();
  void OnClickMapRight();
  void OnClickMapDown();
  void OnClickMapUp();
  /// Shows tutorial `tutorialID` beside the sign `target` (PlayerSceneLink).
  void SetTutorialData(int tutorialID, engine::Transform& target) override;
  /// Closes the tutorial popup (PlayerSceneLink).
  void TutorialDisable() override;
  void SetMiniMapFollowPlayer() override { SetMiniMapCameraTrace(); }

  // ---- rules, for the screens and the tests ----------------------------------------------
  /// The stage label: the dungeon's name (text 0 for dungeon 0, else text 1), a space, stage + 1.
  static std::string StageNameText(int dungeonID, int stageID, const std::string& dungeonName0,
                                   const std::string& dungeonName1);
  /// The stone picture for a count: 0, 1 and 2 show their own, anything else the three-stone one.
  static int StoneSpriteIndex(int count);
  /// Whether the clear popup offers a next stage after clearing (d, s) with
  /// `firstDungeonStones` stones in dungeon 0.
  static bool IsNextStageOffered(int dungeonID, int stageID, int firstDungeonStones);

  /// The stone count and play status of the attempt, for the state dump.
  nlohmann::ordered_json DumpState() const;

  // ---- fields, in the game's order ----------------------------------------------------------
  engine::Ref<FadeEffect> fadeEffect;
  engine::Ref<engine::FollowCamera> confiner;
  engine::Ref<engine::Transform> cameraTr;
  engine::Ref<engine::ui::Text> dungeonNameText;
  engine::Ref<engine::ui::Image> getStoneImage;
  std::vector<std::shared_ptr<engine::Sprite>> getStoneSps;  ///< 0, 1, 2 and 3 stones
  engine::Ref<engine::ui::Button> btnBack;
  engine::Ref<engine::ui::Button> btnRetry;
  engine::Ref<engine::ui::Button> btnMapOpen;
  engine::Ref<engine::ui::Button> btnMapBottomClose;
  engine::Ref<engine::ui::Button> btnMapTopClose;
  engine::Ref<engine::ui::Button> btnMapLeft;
  engine::Ref<engine::ui::Button> btnMapRight;
  engine::Ref<engine::ui::Button> btnMapDown;
  engine::Ref<engine::ui::Button> btnMapUp;
  engine::Ref<engine::Transform> canvasTr;
  engine::Ref<engine::Transform> stageTr;
  engine::Ref<Stage> currentStage;
  engine::Ref<Player> player;
  bool isTestPlay = false;
  int testDungeonID = 0;
  int testStageID = 0;
  engine::Ref<StageClearPopup> stageClearPopup;
  engine::Ref<engine::ui::RectTransform> minimapGroupRt;
  engine::Ref<MiniMapCameraControl> miniMapCamera;
  engine::Ref<engine::ui::RectTransform> tutorialUIRt;
  engine::Ref<engine::ui::RectTransform> canvasRt;
  engine::Ref<engine::ui::Text> tutorialText;
  std::optional<TutorialData> tutorialData;
  engine::Language language = engine::Language::English;
  engine::RoutineHandle tutorialRoutine;

 private:
  void ShowStoneSprite(int index);
  void PlayClickSound();
  void PrepareTestPlayServices();

  bool managerListenerOff_ = false;
  // The current stage's map, read once: a retry builds it again from memory.
  std::shared_ptr<const void> stageMap_;
  // Everything the stage loaded while it was built and played (templates,
  // sprites, animations), held while the scene lives so a retry loads nothing.
  std::unique_ptr<engine::ResourceHold> stageAssets_;
  static inline std::string layoutOverride_;
};

}  // namespace game
