#pragma once
// StatsPopupScene: the records popup of the home screen. For the dungeon
// chosen on its two tabs it shows the stages cleared and the stones
// collected, the total play time of the game, and the deaths in each of the
// dungeon's hundred stages as a bar chart (plain rectangles of the UI kit),
// so the player sees where the dungeon was hard.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/menu/CommonPopupScene.h"

namespace engine {
class Scene;
}

namespace game {

struct DungeonData;
struct DungeonStageRecord;

class StatsPopupScene : public CommonPopupScene {
 public:
  const char* TypeName() const override { return "StatsPopupScene"; }

  /// One dungeon's numbers as the popup shows them.
  struct DungeonStats {
    int clearCount = 0;            ///< stages cleared at least once
    int stones = 0;                ///< stones collected
    std::vector<int> deaths;       ///< deaths per stage, one entry per stage
    std::vector<bool> clears;      ///< each stage cleared at least once
    int maxDeaths = 0;             ///< the most deaths in one stage
    int hardestStage = -1;         ///< 0-based stage with the most deaths (the first of equals), -1 without deaths
    double playSeconds = 0;        ///< seconds played in the dungeon's stages
  };
  /// The numbers of a dungeon from its progress and its stage records (either may be null).
  static DungeonStats GetDungeonStats(const DungeonData* progress, const DungeonStageRecord* records);
  /// Seconds as "{0} h {1} min" from an hour up, else "{0} min {1} s" (whole units, rounded down).
  static std::string PlayTimeText(double seconds, const std::string& hoursFormat, const std::string& minutesFormat);
  /// A bar's height in canvas units for `deaths` of `maxDeaths` in a chart `height` tall;
  /// a stage with any death shows at least a sliver.
  static float BarHeight(int deaths, int maxDeaths, float height);

  /// Height of the chart's bar area, canvas units.
  static constexpr float kChartHeight = 260;

  engine::Ref<engine::ui::Button> btnDungeon0;
  engine::Ref<engine::ui::Button> btnDungeon1;
  engine::Ref<engine::ui::Text> clearCountText;
  engine::Ref<engine::ui::Text> stoneCountText;
  engine::Ref<engine::ui::Text> playTimeText;
  engine::Ref<engine::ui::Text> maxDeathsText;
  engine::Ref<engine::ui::Text> hardestText;
  std::vector<engine::Ref<engine::ui::Image>> bars;  ///< one per stage, in order
  int shownDungeon = 0;

  void Start() override;
  /// Opens on the dungeon played last.
  void PopupInit() override;
  /// Shows the numbers and the chart of dungeon `id`.
  void ShowDungeon(int id);
  void OnClickDungeon(int id);

  /// Builds the scene "StatsPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
