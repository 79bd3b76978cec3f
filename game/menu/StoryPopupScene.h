#pragma once
// StoryPopupScene: the prologue as a row of pages with previous and next
// buttons (closing it from any page counts as having seen it), or the ending
// with a single close button.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/StoryType.h"
#include "game/menu/CommonPopupScene.h"

namespace engine {
class Scene;
}

namespace game {

class StoryPopupScene : public CommonPopupScene {
 public:
  const char* TypeName() const override { return "StoryPopupScene"; }

  StoryType currentType = StoryType::Prologue;
  int storyID = 0;  ///< the page shown
  engine::Ref<engine::ui::Button> btnPrevious;
  engine::Ref<engine::ui::Button> btnNext;
  engine::Ref<engine::ui::Button> btnEndingClose;
  engine::Ref<engine::ui::Text> textPrevious;
  engine::Ref<engine::ui::Text> textNext;
  engine::Ref<engine::ui::Text> textEndingClose;
  /// The label of the framework's close button.
  engine::Ref<engine::ui::Text> textPopupClose;
  /// The pages in reading order.
  std::vector<engine::Ref<engine::GameObject>> prologueGos;
  engine::Ref<engine::GameObject> twoButtonGroup;
  engine::Ref<engine::GameObject> oneButtonGroup;

  void Start() override;
  void PopupDataLoad() override;
  void PopupInit() override;
  void PrologueInit();
  void EndingInit();
  /// Shows page `step` (0-based) and labels the buttons for it.
  void SetPrologueViewChange(int step);
  void OnClickNext();
  void OnClickPrevious();
  /// Marks the prologue seen (and plays the main music), then closes.
  void PopupClose() override;
  /// The back key closes the story where a close button is shown.
  bool OnBackKey() override;

  /// Builds the scene "StoryPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
