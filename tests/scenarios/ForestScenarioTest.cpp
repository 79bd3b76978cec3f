// The forest's own rule on the real binary, headless: on the first forest
// stage the hero hops onto the needle ground and then jumps straight up off
// it. In the forest a needle grows where it took off and the hero comes down
// on it; the same map played as a catacomb stage grows nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "RunGame.h"
#include "Screenshot.h"

using scenario::RunGame;
using scenario::TempDir;

namespace {

struct NeedleCase {
  const char* name;
  const char* dungeon;
  int deaths;        // deaths recorded for the stage
  double heroX;      // where the hero stands at the end
  int jumpsCounted;  // jumps of the attempt still running
};

class ForestNeedleScenario : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(ForestNeedleScenario, AJumpStraightUpOffTheNeedleGroundComesDownOnItsNeedleOnlyInTheForest) {
  const NeedleCase& c = GetParam();
  const auto dir = TempDir(std::string("forest_needle_") + c.name);
  const auto input = dir / "up.input";
  {
    // A flat hop from the start onto the needle ground (landing near x 6),
    // then, standing there, a straight drag down: a jump straight up.
    std::ofstream out(input);
    out << "27 down 220 980\n28 move 138.87 1012.78\n29 move 138.87 1012.78\n30 up 138.87 1012.78\n"
        << "114 down 360 980\n115 move 360 1085\n116 move 360 1085\n117 up 360 1085\n";
  }
  const std::string map = std::string(LEAPSTONE_ASSET_DIR) + "/Prefabs/Dungeon/1/D_1_S_0.tmj";
  auto run = RunGame({"--map", map, "--dungeon", c.dungeon, "--input", input.string(), "--frames", "260",
                      "--save-dir", (dir / "save").string()},
                     dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_TRUE(run.state.is_object()) << run.out;
  // The stage records are written at the first death; none written is none died.
  int deaths = 0;
  const auto& records = run.state["records"];
  if (records.contains("StageRecordSaveData"))
    deaths = records["StageRecordSaveData"]["dungeonRecords"][std::stoi(c.dungeon)]["stageDeaths"][0].get<int>();
  EXPECT_EQ(deaths, c.deaths) << run.state["player"].dump();
  EXPECT_NEAR(run.state["player"]["x"].get<double>(), c.heroX, 0.2);
  EXPECT_EQ(run.state["player"]["isGround"], true);
  EXPECT_EQ(run.state["game"]["currentJumpCount"], c.jumpsCounted);
  EXPECT_EQ(run.state["stage"]["status"], "Play");
}

// In the forest the hero dies on its needle and starts again at the start
// (x 2.5) with no jumps; in the catacombs it stands where it took off.
INSTANTIATE_TEST_SUITE_P(Dungeons, ForestNeedleScenario,
                         ::testing::Values(NeedleCase{"Forest", "1", 1, 2.5, 0},
                                           NeedleCase{"Catacombs", "0", 0, 6.07, 2}),
                         [](const ::testing::TestParamInfo<NeedleCase>& info) { return info.param.name; });

}  // namespace

namespace {

struct ForestNameCase {
  const char* lang;
  const char* name;  // the forest's name in that language
};

class ForestNameScenario : public ::testing::TestWithParam<ForestNameCase> {};

// A player who opened the forest meets its name on every screen that names a
// dungeon, in the language of the game: the forest's card on the home screen,
// the title of its stage list, the stage's name in play and the clear popup.
TEST_P(ForestNameScenario, EveryScreenThatNamesADungeonNamesTheForest) {
  const ForestNameCase& c = GetParam();
  const auto dir = TempDir(std::string("forest_name_") + c.lang);
  auto writeSave = [&](const std::filesystem::path& save) {
    nlohmann::json catacombs = {{"dungeonID", 0},
                                {"isOpened", true},
                                {"nextStageID", 99},
                                {"totalClearCount", 100},
                                {"stageStones", std::vector<int>(100, 7)},
                                {"stageClears", std::vector<bool>(100, true)},
                                {"totalGetStones", 300}};
    nlohmann::json forest = {{"dungeonID", 1},
                             {"isOpened", true},
                             {"nextStageID", 0},
                             {"totalClearCount", 0},
                             {"stageStones", std::vector<int>(100, 0)},
                             {"stageClears", std::vector<bool>(100, false)},
                             {"totalGetStones", 0}};
    nlohmann::json user = {{"isSeePrologue", true},
                           {"isReview", true},
                           {"dungeonDatas", {catacombs, forest}},
                           {"lastPlayDungeon", 1}};
    std::filesystem::create_directories(save);
    std::ofstream(save / "prefs.json") << nlohmann::json{{"UserDungeonSaveData", user.dump()}}.dump();
  };

  // The home screen and the forest's stage list.
  writeSave(dir / "menus");
  const auto input = dir / "menus.input";
  std::ofstream(input) << "100 click MainScene:MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/"
                          "dungeon_1\n";
  auto menus = RunGame({"--save-dir", (dir / "menus").string(), "--lang", c.lang, "--clock", "2025-01-02T03:10:05Z",
                        "--frames", "160", "--input", input.string()},
                       dir);
  ASSERT_EQ(menus.exitCode, 0) << menus.out;
  std::string card;
  for (auto& e : menus.Events("menu.card"))
    if (e["id"] == 1) card = e["name"];
  EXPECT_EQ(card, c.name);
  auto lists = menus.Events("menu.list");
  ASSERT_FALSE(lists.empty()) << "the forest's stage list did not open";
  EXPECT_EQ(lists.back()["dungeon"], 1);
  EXPECT_EQ(lists.back()["title"], c.name);

  // Its first stage, played to the clear popup by its replay.
  writeSave(dir / "stage");
  const std::string replay = std::string(LEAPSTONE_ASSET_DIR) + "/Replays/D_1_S_0.txt";
  auto stage = RunGame({"--save-dir", (dir / "stage").string(), "--lang", c.lang, "--stage", "1", "0", "--input",
                        replay, "--frames", "1500"},
                       dir);
  ASSERT_EQ(stage.exitCode, 0) << stage.out;
  auto names = stage.Events("stage.name");
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front()["text"], std::string(c.name) + " 1");
  auto clears = stage.Events("menu.clear");
  ASSERT_FALSE(clears.empty()) << "the clear popup did not open";
  const std::string title = clears.back()["title"];
  EXPECT_EQ(title.rfind(std::string(c.name) + " 1", 0), 0u) << title;
}

INSTANTIATE_TEST_SUITE_P(Languages, ForestNameScenario,
                         ::testing::Values(ForestNameCase{"ko", "마물의 숲"}, ForestNameCase{"en", "Monsters' Forest"},
                                           ForestNameCase{"ja", "魔物の森"}),
                         [](const ::testing::TestParamInfo<ForestNameCase>& info) { return info.param.lang; });

}  // namespace

namespace {

struct ShortStageCase {
  const char* name;
  const char* dungeon;
  const char* stage;
};

class ShortStageScenario : public ::testing::TestWithParam<ShortStageCase> {};

// A stage lower than the screen (13 or 14 tiles against the 18 the camera
// shows) sits in its own ground: the screen's top and bottom strips outside
// the playing area show the stage's earth or stone, not the empty clear colour.
TEST_P(ShortStageScenario, TheGroundGoesOnPastTheFrameOnATallScreen) {
  const ShortStageCase& c = GetParam();
  const auto dir = TempDir(std::string("short_stage_") + c.name);
  const std::string png = (dir / "shot.png").string();
  auto run = RunGame({"--stage", c.dungeon, c.stage, "--frames", "60", "--save-dir", (dir / "save").string(),
                      "--screenshot", png},
                     dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  scenario::Screenshot s;
  ASSERT_TRUE(s.Load(png)) << png;
  // The clear colour of the stage camera, and the strips a 13-tile stage
  // leaves on a 720x1280 screen (about 150 pixels at each end).
  auto isClear = [&](int x, int y) {
    const uint8_t* p = s.At(x, y);
    return std::abs(p[0] - 15) <= 3 && std::abs(p[1] - 13) <= 3 && std::abs(p[2] - 23) <= 3;
  };
  int clear = 0, seen = 0;
  for (int y : {s.h - 60, s.h - 20, 20})
    for (int x = 0; x < s.w; x += 4, ++seen) clear += isClear(x, y) ? 1 : 0;
  EXPECT_LT(clear, seen / 50) << clear << " of " << seen << " strip pixels are the empty clear colour";
}

INSTANTIATE_TEST_SUITE_P(Stages, ShortStageScenario,
                         ::testing::Values(ShortStageCase{"ForestStage1", "1", "0"},
                                           ShortStageCase{"CatacombsStage31", "0", "30"}),
                         [](const ::testing::TestParamInfo<ShortStageCase>& info) { return info.param.name; });

}  // namespace
