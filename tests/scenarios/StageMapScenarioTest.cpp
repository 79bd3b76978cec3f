// Stages whose map is missing (an install that lost some stage files), as
// the player meets them on the real binary: they are never entered as an
// empty stage. The clear popup of the last stage
// with a map offers no Next, the command line refuses them with one line, and
// a map that cannot be built sends the player back to the stage list with a
// popup that says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunGame.h"
#include "ThinnedStageMaps.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LEAPSTONE_TEST_DIR) / ".." / "assets";

// An install of the game whose catacombs hold only their first ten maps,
// made the data folder of the runs while it lives.
class TenCatacombsMaps {
 public:
  static constexpr int kFirstWithoutMap = 10;
  TenCatacombsMaps() : maps_("stage_map", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    ::setenv("LEAPSTONE_DATA_DIR", maps_.DataDirValue().c_str(), 1);
  }
  ~TenCatacombsMaps() { ::unsetenv("LEAPSTONE_DATA_DIR"); }
  TenCatacombsMaps(const TenCatacombsMaps&) = delete;
  TenCatacombsMaps& operator=(const TenCatacombsMaps&) = delete;

 private:
  test::ThinnedStageMaps maps_;
};

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

std::string MapName(int dungeon, int stage) {
  const std::string d = std::to_string(dungeon);
  return "Prefabs/Dungeon/" + d + "/D_" + d + "_S_" + std::to_string(stage);
}

}  // namespace

TEST(StageMapScenarioTest, AStageWithoutAMapIsRefusedFromTheCommandLineWithOneLineNamingTheMap) {
  TenCatacombsMaps install;
  const int d = 0, s = TenCatacombsMaps::kFirstWithoutMap;
  auto work = TempDir("stage_no_map");
  std::ofstream(work / "void.replay") << "stage " << d << " " << s << "\n40 down 360 500\n41 up 360 500\n";
  struct Start {
    const char* option;
    std::vector<std::string> args;
  };
  for (const Start& start : {Start{"--stage", {"--stage", std::to_string(d), std::to_string(s)}},
                             Start{"--replay", {"--replay", (work / "void.replay").string()}}}) {
    SCOPED_TRACE(start.option);
    std::vector<std::string> args = start.args;
    args.insert(args.end(), {"--save-dir", (work / "save").string(), "--frames", "60"});
    auto run = RunGame(args, work);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const auto lines = LinesWith(run.out, "cannot be played");
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_NE(lines[0].find(std::string("leapstone: ") + start.option), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("'" + MapName(d, s) + "'"), std::string::npos) << lines[0];
    EXPECT_TRUE(run.Events("scene.load").empty()) << "no stage scene was entered";
  }
}

TEST(StageMapScenarioTest, TheClearPopupOfTheLastStageWithAMapOffersNoNextAndNextStartsNoVoid) {
  TenCatacombsMaps install;
  const int d = 0, last = TenCatacombsMaps::kFirstWithoutMap - 1;
  const auto replay = kAssets / "Replays" / ("D_" + std::to_string(d) + "_S_" + std::to_string(last) + ".txt");
  auto work = TempDir("stage_last_next");
  const auto save = (work / "save").string();

  auto cleared = RunGame({"--replay", replay.string(), "--save-dir", save}, work);
  ASSERT_EQ(cleared.exitCode, 0) << cleared.out;
  long clearFrame = -1;
  for (auto& e : cleared.Events("status"))
    if (e["value"] == "Clear") clearFrame = e["f"];
  ASSERT_GT(clearFrame, 0);

  // The same play from the command line, then a tap where Next stands when
  // it is offered (the right-hand button of the popup).
  std::ifstream in(replay);
  std::ofstream input(work / "next.input");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("stage ", 0) != 0) input << line << "\n";
  const long nextAt = clearFrame + 150;
  input << nextAt << " down 542 800\n" << nextAt + 2 << " up 542 800\n";
  input.close();
  auto next = RunGame(
      {"--stage", std::to_string(d), std::to_string(last), "--input", (work / "next.input").string(), "--frames",
       std::to_string(nextAt + 90), "--save-dir", save, "--screenshot", (work / "popup.png").string()},
      work);
  ASSERT_EQ(next.exitCode, 0) << next.out;
  EXPECT_EQ(next.state["game"]["currentStageID"], last) << "no stage after the last one with a map was started";
  EXPECT_EQ(next.state["stage"]["status"], "Clear");
  EXPECT_TRUE(next.state["stage"]["loaded"]);
  EXPECT_TRUE(next.Events("stage.unavailable").empty());
  for (auto& e : next.Events("status")) EXPECT_LE(e["f"].get<long>(), clearFrame) << e.dump();
}

TEST(StageMapScenarioTest, AMapThatCannotBeBuiltSendsThePlayerBackToTheListWithAPopup) {
  auto work = TempDir("stage_broken_map");
  // A resource folder searched first, whose map of stage 1 is broken.
  const auto extra = work / "extra";
  std::filesystem::create_directories(extra / "Prefabs" / "Dungeon" / "0");
  std::ofstream(extra / "Prefabs" / "Dungeon" / "0" / "D_0_S_0.tmj") << "{ \"width\": 12, \"layers\": [";
  ::setenv("LEAPSTONE_EXTRA_RESOURCES", extra.c_str(), 1);
  std::ofstream(work / "menu.input")
      << "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n"
         "120 click MainScene:MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0\n"
         "160 click StageSelectScene:StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/stage_1/"
         "btn_stage\n";
  auto run = RunGame({"--save-dir", (work / "save").string(), "--clock", "2025-01-02T03:04:05Z", "--input",
                      (work / "menu.input").string(), "--frames", "260", "--screenshot", (work / "list.png").string()},
                     work);
  ::unsetenv("LEAPSTONE_EXTRA_RESOURCES");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto failed = run.Events("stage.unavailable");
  ASSERT_EQ(failed.size(), 1u) << run.out;
  EXPECT_EQ(failed[0]["dungeon"], 0);
  EXPECT_EQ(failed[0]["stage"], 0);
  std::vector<std::string> scenes;
  for (auto& n : run.state["scenes"]) scenes.push_back(n);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), "StageSelectScene");
  EXPECT_EQ(scenes.back(), "OneButtonPopupScene");
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "StageScene"), 0);
  EXPECT_NE(run.out.find("D_0_S_0"), std::string::npos) << "the log names the map";
  for (auto& e : run.Events("status")) EXPECT_NE(e["value"], "Play") << "the stage was never played";
}
