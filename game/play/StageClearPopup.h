#pragma once
// StageClearPopup: opened over the covered play screen when a stage is
// cleared. It names the stage, shows the stones of this attempt and offers
// the stage list, a retry, and (when there is one) the next stage; below the
// stones, this run's seconds and jumps and the stage's best, with a "new
// best" badge when this run beat it. Its
// buttons are bound only while it is open, so each acts once per opening.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class StageClearPopup : public engine::Component {
 public:
  const char* TypeName() const override { return "StageClearPopup"; }

  /// Fills the popup for the current stage, shows it and binds its buttons;
  /// the next button is shown only when `isNext`.
  void ClearPopupInit(bool isNext);
  void OnClickStageList();
  void OnClickStageRetry();
  void OnClickNextStage();
  /// The click sound and the unbinding of the three buttons.
  void ButtonReset();

  /// The title for a dungeon and 0-based stage: dungeon name, stage + 1, the "clear" word.
  static std::string ClearTitle(int dungeonID, int stageID, const std::string& dungeonName0,
                                const std::string& dungeonName1, const std::string& clearWord);
  /// The picture index for a stone count: the count for 0..3, else 0.
  static int StoneSpriteIndex(int count);
  /// Seconds as the popup and the stage list show them: one decimal ("12.4").
  static std::string SecondsText(double seconds);
  /// `format` ("best {0} s, {1} jumps") filled with the seconds and the jumps.
  static std::string RunLine(const std::string& format, double seconds, int jumps);

  engine::Ref<engine::ui::Image> getStoneImage;
  std::vector<std::shared_ptr<engine::Sprite>> stoneSps;  ///< 0, 1, 2 and 3 stones
  engine::Ref<engine::ui::Button> btnStageList;
  engine::Ref<engine::ui::Button> btnRetry;
  engine::Ref<engine::ui::Button> btnNext;
  engine::Ref<engine::ui::Text> clearTitleText;
  engine::Ref<engine::ui::Text> runText;           ///< this run's seconds and jumps
  engine::Ref<engine::ui::Text> bestText;          ///< the stage's best after this run
  engine::Ref<engine::GameObject> newBestBadgeGo;  ///< shown when this run beat the best

 private:
  void Hide();
};

}  // namespace game
