#pragma once
// StageSelectScene: the stage list of the dungeon chosen on the main scene.
// Its 100 buttons show each stage's state from the saved progress; the first
// locked stage offers an early opening by a rewarded video (the reward popup)
// once the cool-down has run out.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/BackKeyHandler.h"
#include "game/core/StageSelectControl.h"

namespace engine {
class Scene;
}

namespace game {

class MainStageButton;
struct DungeonData;

class StageSelectScene : public engine::Component, public StageSelectControl, public BackKeyHandler {
 public:
  const char* TypeName() const override { return "StageSelectScene"; }

  engine::Ref<engine::Transform> canvasTr;
  engine::Ref<engine::ui::Button> btnBack;
  engine::Ref<engine::ui::Button> btnRewardConfirm;
  engine::Ref<engine::ui::Button> btnRewardCancel;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> clearCountText;
  engine::Ref<engine::ui::Text> getStoneCountText;
  /// Entry i is stage i, in the layout's order.
  std::vector<engine::Ref<MainStageButton>> btnStages;
  std::shared_ptr<engine::Sprite> stone0, stone1, stone2, stone3;
  /// Entry 0 for a stage not yet cleared, entry 1 for a cleared one.
  std::vector<std::shared_ptr<engine::Sprite>> btnStageBgs;
  engine::Ref<engine::GameObject> rewardPopup;
  engine::Ref<engine::ui::Text> rewardTitle;
  engine::Ref<engine::ui::Text> rewardInfo;
  engine::Language language = engine::Language::English;
  int rewardStageID = 0;
  /// The list's scroll view (set in the layout); opens on the first locked stage.
  engine::Ref<engine::ui::ScrollRect> stageScroll;

  /// The whole set-up from the saved progress.
  void Awake() override;
  /// Plays the main music.
  void Start() override;

  void StageListInit();
  void OnClickListenerAdd();
  void OnClickBack();
  /// The back key: cancels the early-opening popup when it is open, else
  /// goes back to the home screen as the back button does.
  bool OnBackKey() override;
  /// Opens the reward popup for stage `stageID` (0-based).
  void SetRewardPopupOpen(int stageID);
  void OnClickRewardStageOpen();
  void OnClickRewardCancel();
  void SetListReset() override;

  /// Builds the scene "StageSelectScene".
  static void Build(engine::Scene& scene);

 private:
  DungeonData* CurrentDungeon() const;
  /// The state, stone picture and background of stage `id`.
  void StageLook(const DungeonData& d, int id, int& option, std::shared_ptr<engine::Sprite>& sp,
                 std::shared_ptr<engine::Sprite>& bg, bool& isClear) const;
  /// Every stage button of the list with its look for `d`: `show(button, id,
  /// option, stones picture, background, isClear)`.
  void ForEachStageButton(const DungeonData& d,
                          const std::function<void(MainStageButton&, int, int, const std::shared_ptr<engine::Sprite>&,
                                                   const std::shared_ptr<engine::Sprite>&, bool)>& show) const;
  void ScrollToFirstLocked(const DungeonData& d);
  void SetClearCountText(const DungeonData& d);
};

}  // namespace game
