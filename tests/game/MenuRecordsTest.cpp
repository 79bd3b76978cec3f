// The records where the player meets them in the menus: the bests on the
// cleared stage buttons, the records popup from the home screen, and the
// accessibility options of the settings popup, each saved at once.
#include "MenuTestFixture.h"
#include "game/core/AccessibilityData.h"
#include "game/core/StageRecordData.h"
#include "game/menu/MenuUi.h"
#include "game/menu/SetupPopupScene.h"
#include "game/menu/StatsPopupScene.h"
#include "engine/io/Resources.h"
#include "game/play/StageScene.h"

namespace {

using game::Const;
using gametest::MenuTest;
using nlohmann::json;

const std::string kSetup = "SetupPopupScene:frame/ui_group/bg/";
const std::string kStats = "StatsPopupScene:frame/ui_group/bg/";
const std::string kList = "StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/";

// The fixture adds two things to MenuTest: the layout override and helpers that write a save and
// read it back. Arrays in the saves count stages from 0, while object names and texts count from
// 1, so index 2 is stage_3.
class MenuRecordsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    game::StageScene::SetStageLayoutOverride("Prefabs/Dungeon/0/D_0_S_0");
  }
  void TearDown() override {
    // The override is set through a static call and is not tied to this fixture object, so it is
    // set again here or the layout would carry over into the next test.
    game::StageScene::SetStageLayoutOverride("");
    MenuTest::TearDown();
  }
  /// A save whose first dungeon has stages 0..2 cleared and these stage records.
  void StoreProgress(const json& records) {
    // nextStageID 3 matches the three clears at indexes 0 to 2. The stones add up to 3 + 2 + 1 =
    // 6, the number the records popup must show.
    json d0 = {{"dungeonID", 0},
               {"isOpened", true},
               {"nextStageID", 3},
               {"stageClears", {true, true, true}},
               {"stageStones", {3, 2, 1}}};
    json user = {{"isSeePrologue", true}, {"dungeonDatas", {d0, {{"dungeonID", 1}, {"isOpened", false}}}}};
    Store(Const::DUNGEON_USER_DATA_SAVE_KEY, user.dump());
    Store(Const::STAGE_RECORD_DATA_SAVE_KEY, records.dump());
    // 3725 s is 1 h 2 min 5 s; the popup drops the seconds.
    Store(Const::USER_TIME_DATA_SAVE_KEY, R"({"totalPlayTimer":3725.0})");
  }
  // Index 1 is cleared in StoreProgress but has zeros here, which stand for a clear without a kept
  // best. Index 3 has deaths but no clear, so stageDeaths is one entry longer than the other
  // arrays.
  json Records() {
    json d0 = {{"dungeonID", 0},
               {"bestClearTimes", {12.44, 0, 31.06}},
               {"bestJumpCounts", {7, 0, 15}},
               {"stageDeaths", {2, 0, 11, 4}}};
    return {{"dungeonRecords", {d0}}};
  }
  // Dereferences the lookup, so call it only after the popup is known to be loaded.
  game::SetupPopupScene& setup() { return *Component<game::SetupPopupScene>("SetupPopupScene:frame"); }
  // Comparing the returned pointers tests for the same sprite object, not for equal pictures. A
  // path without an active Image gives null, so the comparison with a loaded sprite fails instead
  // of crashing.
  std::shared_ptr<engine::Sprite> ImageOf(const std::string& path) {
    auto* image = Component<engine::ui::Image>(path);
    return image ? image->sprite : nullptr;
  }
  // Reads the saved record rather than the live one, so a change that was not written at once is
  // noticed.
  json Accessibility() { return OnDisk(Const::ACCESSIBILITY_DATA_SAVE_KEY); }
};

}  // namespace

TEST_F(MenuRecordsTest, ClearedStagesShowTheirBestAndOthersShowNone) {
  StoreProgress(Records());
  StartGame();
  Click("MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0", 20);
  ASSERT_TRUE(Loaded(Const::SCENE_MAIN_STAGE_SELECT_KEY));
  // The time is rounded to one decimal: 12.44 becomes 12.4, and 31.06 below becomes 31.1.
  EXPECT_EQ(TextAt(kList + "stage_1/best_text"), "12.4 s · 7 jumps");
  EXPECT_FALSE(Active(kList + "stage_2/best_text")) << "cleared before bests were kept";
  EXPECT_EQ(TextAt(kList + "stage_3/best_text"), "31.1 s · 15 jumps");
  EXPECT_FALSE(Active(kList + "stage_4/best_text")) << "open, never cleared";
  EXPECT_FALSE(Active(kList + "stage_9/best_text")) << "locked";
}

TEST_F(MenuRecordsTest, TheRecordsPopupShowsTheDungeonsNumbersAndADeathBarPerStage) {
  StoreProgress(Records());
  StartGame();
  Click("MainUICanvas/frame/ui_group/btn_stats");
  ASSERT_TRUE(Loaded(Const::POPUP_MAIN_STATS_KEY));
  // Three true entries in stageClears out of 100 stages; the stones are out of 100 x 3 = 300.
  EXPECT_EQ(TextAt(kStats + "clear_row/value"), "3/100");
  EXPECT_EQ(TextAt(kStats + "stone_row/value"), "6/300");
  EXPECT_EQ(TextAt(kStats + "time_row/value"), "1 h 2 min");
  // The largest entry of stageDeaths is 11 at index 2, shown as stage 3. The same 11 labels the
  // top of the chart.
  EXPECT_EQ(TextAt(kStats + "hardest_text"), "Hardest: stage 3 (11 deaths)");
  EXPECT_EQ(TextAt(kStats + "chart/bars/max_text"), "11");
  auto* popup = Component<game::StatsPopupScene>("StatsPopupScene:frame");
  // Must hold before the lambda below indexes the bars, which goes up to 99.
  ASSERT_EQ(popup->bars.size(), 100u);
  // Bars stand in proportion to the most deaths; a stage without any shows none.
  auto height = [&](int stage) {
    auto* bar = popup->bars[size_t(stage)].Get();
    auto* rt = bar->gameObject().GetComponent<engine::ui::RectTransform>();
    // A hidden bar counts as 0 whatever size its rectangle still has.
    return bar->gameObject().activeSelf() ? rt->sizeDelta().y : 0.f;
  };
  EXPECT_FLOAT_EQ(height(2), game::StatsPopupScene::kChartHeight);
  // Index 3 has 4 deaths against the maximum of 11, so its bar reaches 4/11 of the chart.
  EXPECT_FLOAT_EQ(height(3), game::StatsPopupScene::kChartHeight * 4 / 11);
  EXPECT_FLOAT_EQ(height(1), 0);
  // Index 99 lies past the four stored death counts and must read as no deaths.
  EXPECT_FLOAT_EQ(height(99), 0);

  // The second dungeon's tab: nothing played there yet.
  Click(kStats + "dungeon_tabs/btn_dungeon_1");
  EXPECT_EQ(TextAt(kStats + "clear_row/value"), "0/100");
  EXPECT_EQ(TextAt(kStats + "hardest_text"), "No deaths in this dungeon yet");
  // This bar stood at full height for the first dungeon, so the tab change has to clear old bars
  // as well as draw new ones.
  EXPECT_FLOAT_EQ(height(2), 0);
  Click(kStats + "btn_popup_close");
  EXPECT_FALSE(Loaded(Const::POPUP_MAIN_STATS_KEY));
}

TEST_F(MenuRecordsTest, TheAccessibilityOptionsShowAsSavedAndSaveAtOnce) {
  // isDangerPattern is left out on purpose of the stored text: it must read as off, and the first
  // save below must write it out as false.
  Store(Const::ACCESSIBILITY_DATA_SAVE_KEY, R"({"aimSensitivity":1,"isHighContrast":true})");
  StorePrologueSeen();
  StartGame();
  Click("MainUICanvas/frame/ui_group/btn_setup");
  ASSERT_TRUE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  auto& s = setup();
  // The checks below compare pointers, so they rely on Load giving the same sprite object the
  // popup uses.
  auto plate = [](const char* path) { return engine::Resources::Load<engine::Sprite>(path); };
  EXPECT_EQ(ImageOf(kSetup + "aim_row/btn_aim_1"), plate(game::menuui::kPrimaryPlate));
  EXPECT_EQ(ImageOf(kSetup + "aim_row/btn_aim_0"), plate(game::menuui::kSecondaryPlate));
  // switchSps holds the off picture at 0 and the on picture at 1.
  EXPECT_EQ(ImageOf(kSetup + "toggle_contrast"), s.switchSps[1]);
  EXPECT_EQ(ImageOf(kSetup + "toggle_pattern"), s.switchSps[0]);

  Click(kSetup + "aim_row/btn_aim_2");
  // The whole record is compared: only the sensitivity changes and the stored contrast setting
  // survives.
  EXPECT_EQ(Accessibility(), json::parse(R"({"aimSensitivity":2,"isHighContrast":true,"isDangerPattern":false})"));
  EXPECT_EQ(ImageOf(kSetup + "aim_row/btn_aim_2"), plate(game::menuui::kPrimaryPlate));
  EXPECT_EQ(ImageOf(kSetup + "aim_row/btn_aim_1"), plate(game::menuui::kSecondaryPlate));
  // The new choice must reach the running game too, not just the file.
  EXPECT_FLOAT_EQ(gm().GetAimFullPowerLength(), game::AccessibilityData::FullPowerDragLength(2));

  // The two switches start in opposite states, so one tap on each tests both directions.
  Click(kSetup + "toggle_contrast");
  Click(kSetup + "toggle_pattern");
  EXPECT_EQ(Accessibility(), json::parse(R"({"aimSensitivity":2,"isHighContrast":false,"isDangerPattern":true})"));
  EXPECT_EQ(ImageOf(kSetup + "toggle_contrast"), s.switchSps[0]);
  EXPECT_EQ(ImageOf(kSetup + "toggle_pattern"), s.switchSps[1]);
  // The sound and vibration record is not touched by these.
  EXPECT_EQ(OnDisk(Const::SETUP_DATA_SAVE_KEY), json::parse(R"({"isSound":true,"isVibration":true})"));
}
