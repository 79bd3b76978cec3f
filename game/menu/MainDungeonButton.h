#pragma once
// MainDungeonButton: one dungeon card of the main scene's carousel. An open
// dungeon shows its cleared stages and stones and enters its stage list when
// tapped; a locked one shows what opens it; the card without a dungeon shows
// only its picture.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class MainDungeonButton : public engine::Component {
 public:
  const char* TypeName() const override { return "MainDungeonButton"; }

  /// `status` of SetDungeonButtonInit.
  enum Status { kOpen = 0, kLocked = 1, kNoDungeon = 2 };

  int dungeonID = 0;
  engine::Ref<engine::ui::RectTransform> mainRt;
  engine::Ref<engine::ui::Button> btnDungeon;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> clearCountText;
  engine::Ref<engine::ui::Text> getStoneCountText;
  engine::Ref<engine::ui::Text> lockHelpText;
  engine::Ref<engine::GameObject> lockGroupGo;
  engine::Ref<engine::GameObject> openGroupGo;
  engine::Ref<engine::ui::Image> stageImage;
  /// Two completion marks: every stage cleared, and every stone too.
  std::vector<engine::Ref<engine::GameObject>> clearGos;
  engine::Ref<engine::GameObject> lineEffectGo;
  engine::Language language = engine::Language::English;

  /// Shows the card: `status` 0 open, 1 locked, 2 no dungeon behind it;
  /// `getTotalCount` stones and `clearCount` stages of the dungeon.
  void SetDungeonButtonInit(int id, int status, int getTotalCount, int clearCount);
  /// Enters the dungeon's stage list.
  void OnClickDungeon();

  /// The status shown last (for the state of the screen).
  int GetStatus() const { return status_; }

 private:
  int status_ = kNoDungeon;
  int clickListener_ = 0;
};

}  // namespace game
