#pragma once
// MainStageButton: one stage of the stage list in one of three states: open
// (tap to play; its best stones shown), the first locked stage (opened early
// by a rewarded video once the cool-down has run out, counted down on the
// button), or locked. A cleared stage also shows its best seconds and
// fewest jumps.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

class StageSelectScene;

class MainStageButton : public engine::Component {
 public:
  const char* TypeName() const override { return "MainStageButton"; }

  /// `option` of the three states.
  enum Option { kLocked = 0, kOpen = 1, kReward = -1 };

  engine::Ref<StageSelectScene> parent;
  int stageID = 0;  ///< 0-based; shown plus 1
  engine::Ref<engine::ui::Button> btnStage;
  engine::Ref<engine::ui::Button> btnReward;
  engine::Ref<engine::GameObject> lockGroupGo;
  engine::Ref<engine::ui::Image> stageBg;
  engine::Ref<engine::ui::Image> stoneCountImage;
  engine::Ref<engine::ui::Text> stageNumText;
  engine::Ref<engine::ui::Text> rewardTimerText;
  engine::Ref<engine::ui::Text> bestText;  ///< the stage's best, on an open stage that has one
  engine::RoutineHandle timerRoutine;

  /// Binds the button to stage `id` of the list and shows `option` with the
  /// stone picture `sp` on the background `bg`.
  void StageButtonInit(StageSelectScene* script, int id, std::shared_ptr<engine::Sprite> bg,
                       std::shared_ptr<engine::Sprite> sp, int option, bool isClear);
  /// Shows state `option` (1 open, -1 first locked, 0 locked); a cleared
  /// open stage (`isClear`) shows its watch badge when its clear was recorded.
  void SetChangeButtonState(int option, bool isClear, std::shared_ptr<engine::Sprite> sp,
                            std::shared_ptr<engine::Sprite> bg);
  /// Plays the stage.
  void OnClickStage();
  /// Opens the list's early-opening popup for this stage.
  void OnClickRewardStageOpen();
  /// The cool-down on the reward button, ticking every 0.1 s until it is over.
  engine::Routine IRewardTimerUpdate();

  int GetOption() const { return option_; }
  /// Shows the stage's best (from the stage records of the current dungeon)
  /// when `isShown` and there is one, else hides the line.
  void ShowBest(bool isShown);

 private:
  int option_ = kLocked;
  bool bound_ = false;
};

}  // namespace game
