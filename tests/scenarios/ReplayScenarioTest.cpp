// Every stage ships with a replay that clears it with all of its stones: each
// file in assets/Replays is played by the real binary (`--replay`), which
// must exit 0 with the stage cleared and three stones taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/RunGame.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReplayFiles() {
  std::vector<std::string> files;
  const fs::path dir = fs::path(LEAPSTONE_ASSET_DIR) / "Replays";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// "D_0_S_3" from ".../D_0_S_3.txt", for the test's name.
std::string StemOf(const std::string& path) {
  std::string stem = fs::path(path).stem().string();
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return stem;
}

class ReplayScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayScenario, ClearsTheStageWithThreeStones) {
  const std::string file = GetParam();
  const fs::path dir = scenario::TempDir("replay_" + StemOf(file));
  scenario::GameRun run = scenario::RunGame({"--save-dir", (dir / "save").string(), "--replay", file}, dir);

  EXPECT_EQ(run.exitCode, 0) << run.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(replay: cleared at frame (\d+) with (\d+) stones)")))
      << run.out;
  EXPECT_EQ(m[2].str(), "3") << run.out;
  ASSERT_TRUE(run.state.is_object()) << "no state dump\n" << run.out;
  EXPECT_EQ(run.state["stage"].value("status", ""), "Clear") << run.state.dump(2);
  EXPECT_EQ(run.state["stage"].value("stones", -1), 3) << run.state.dump(2);
  // The header names the stage the dump says was played.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch h;
  ASSERT_TRUE(std::regex_search(text, h, std::regex(R"((^|\n)stage (\d) (\d+))"))) << file;
  EXPECT_EQ(run.state["stage"].value("dungeon", -1), std::stoi(h[2].str()));
  EXPECT_EQ(run.state["stage"].value("stageID", -1), std::stoi(h[3].str()));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AllReplays, ReplayScenario, ::testing::ValuesIn(ReplayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return StemOf(info.param); });

// Headless runs draw only what is read; drawing every frame (--render-all)
// must not change the play: the same replay ends on the same frame in the
// same state, and only the frame of a screenshot is drawn otherwise.
TEST(ReplayDrawingTest, DrawingEveryFrameLeavesThePlayUnchanged) {
  const std::string file = (fs::path(LEAPSTONE_ASSET_DIR) / "Replays" / "D_0_S_0.txt").string();
  const fs::path dir = scenario::TempDir("replay_drawing");
  auto play = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--save-dir", (dir / name).string(), "--replay", file};
    args.insert(args.end(), extra.begin(), extra.end());
    return scenario::RunGame(args, dir);
  };
  scenario::GameRun quiet = play("quiet", {});
  scenario::GameRun drawn = play("drawn", {"--render-all"});
  const std::string png = (dir / "last.png").string();
  scenario::GameRun shot = play("shot", {"--screenshot", png});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.out;
  ASSERT_EQ(drawn.exitCode, 0) << drawn.out;
  ASSERT_EQ(shot.exitCode, 0) << shot.out;

  const long frames = quiet.state.value("frame", -1L);
  EXPECT_EQ(quiet.state.value("drawnFrames", -1L), 0);
  EXPECT_EQ(drawn.state.value("drawnFrames", -1L), frames);
  EXPECT_EQ(shot.state.value("drawnFrames", -1L), 1);
  EXPECT_TRUE(fs::file_size(png) > 0);
  for (scenario::GameRun* run : {&quiet, &drawn, &shot}) run->state.erase("drawnFrames");
  EXPECT_EQ(drawn.state, quiet.state) << drawn.state.dump(2) << "\n---\n" << quiet.state.dump(2);
  EXPECT_EQ(shot.state, quiet.state);
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(quiet.out, a, std::regex(R"(replay: cleared at frame \d+)"))) << quiet.out;
  ASSERT_TRUE(std::regex_search(drawn.out, b, std::regex(R"(replay: cleared at frame \d+)"))) << drawn.out;
  EXPECT_EQ(a.str(), b.str());
  fs::remove_all(dir);
}

// The stages of a dungeon that have a map, by number.
std::vector<int> DungeonStages(int dungeon) {
  std::vector<int> stages;
  std::error_code ec;
  const std::regex name("D_" + std::to_string(dungeon) + R"(_S_(\d+)\.tmj)");
  const fs::path dir = fs::path(LEAPSTONE_ASSET_DIR) / "Prefabs" / "Dungeon" / std::to_string(dungeon);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) stages.push_back(std::stoi(m[1].str()));
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}

std::string ReplayOf(int dungeon, int stage) {
  return (fs::path(LEAPSTONE_ASSET_DIR) / "Replays" /
          ("D_" + std::to_string(dungeon) + "_S_" + std::to_string(stage) + ".txt"))
      .string();
}

class DungeonFilesTest : public ::testing::TestWithParam<int> {};

// Every stage of each dungeon has its replay, and no replay is left without
// its stage.
TEST_P(DungeonFilesTest, EveryStageHasAReplayAndEveryReplayAStage) {
  const int dungeon = GetParam();
  const auto stages = DungeonStages(dungeon);
  ASSERT_GE(stages.size(), 5u);
  for (int stage : stages) EXPECT_TRUE(fs::exists(ReplayOf(dungeon, stage))) << "no replay for stage " << stage;
  const std::regex name("D_" + std::to_string(dungeon) + R"(_S_(\d+)\.txt)");
  for (const std::string& file : ReplayFiles()) {
    std::smatch m;
    const std::string base = fs::path(file).filename().string();
    if (std::regex_match(base, m, name)) {
      EXPECT_TRUE(std::binary_search(stages.begin(), stages.end(), std::stoi(m[1].str()))) << base << " has no map";
    }
  }
}

// The stages run from the first without a gap (a player who clears one is
// offered the next), and no dungeon holds more than its hundred.
TEST_P(DungeonFilesTest, TheStagesRunWithoutAGap) {
  const auto stages = DungeonStages(GetParam());
  EXPECT_LE(stages.size(), 100u);
  for (size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(stages[i], int(i)) << "the stages skip a number";
}

INSTANTIATE_TEST_SUITE_P(Dungeons, DungeonFilesTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Catacombs") : std::string("Forest");
                         });

// From an empty save, every replay of both dungeons played one after the
// other into one save folder clears every stage with all of its stones: the
// progress grows by one stage and three stones each time, the forest opens
// exactly when the catacombs give 270 stones, and with both dungeons whole
// the save holds 200 stages cleared and 600 stones. One run plays them all in
// turn (`--replay A --replay B ...`), each as its own run would.
TEST(DungeonRunTest, EveryReplayInTurnInOneSaveClearsBothDungeons) {
  const fs::path dir = scenario::TempDir("dungeon_run");
  const std::string save = (dir / "save").string();
  struct Turn {
    int dungeon, stage;
  };
  std::vector<Turn> turns;
  std::vector<std::string> files;
  for (int dungeon : {0, 1}) {
    const auto stages = DungeonStages(dungeon);
    ASSERT_FALSE(stages.empty());
    for (size_t i = 0; i < stages.size() && stages[i] == int(i); ++i) {
      turns.push_back({dungeon, stages[i]});
      files.push_back(ReplayOf(dungeon, stages[i]));
    }
  }
  scenario::GameRun run = scenario::RunReplays(files, save, dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), turns.size()) << run.out;
  int totalStages = 0;
  int totalStones = 0;
  int stones = 0;
  nlohmann::json last;
  for (size_t k = 0; k < turns.size(); ++k) {
    const auto [dungeon, stage] = turns[k];
    const nlohmann::json& state = run.states[k];
    if (stage == 0) stones = 0;
    ASSERT_TRUE(state.is_object() && state["stage"].value("status", "") == "Clear")
        << files[k] << " did not clear its stage\n"
        << run.out;
    stones += 3;
    const auto& dungeons = state["records"]["UserDungeonSaveData"]["dungeonDatas"];
    ASSERT_TRUE(dungeons.is_array() && dungeons.size() == 2) << state.dump(2);
    const auto& d = dungeons[static_cast<size_t>(dungeon)];
    EXPECT_EQ(d.value("totalClearCount", -1), stage + 1) << "dungeon " << dungeon << " after stage " << stage;
    EXPECT_EQ(d.value("totalGetStones", -1), stones) << "dungeon " << dungeon << " after stage " << stage;
    EXPECT_EQ(d.value("nextStageID", -1), stage + 1) << "dungeon " << dungeon << " after stage " << stage;
    if (dungeon == 0) {
      EXPECT_EQ(dungeons[1].value("isOpened", false), stones >= 270) << "after stage " << stage;
    }
    last = dungeons;
    totalStages += 1;
    totalStones += 3;
  }
  ASSERT_TRUE(last.is_array());
  int savedStages = 0;
  int savedStones = 0;
  for (const auto& d : last) {
    savedStages += d.value("totalClearCount", 0);
    savedStones += d.value("totalGetStones", 0);
  }
  EXPECT_EQ(savedStages, totalStages);
  EXPECT_EQ(savedStones, totalStones);
  if (DungeonStages(0).size() == 100 && DungeonStages(1).size() == 100) {
    EXPECT_EQ(savedStages, 200);
    EXPECT_EQ(savedStones, 600);
  }
  fs::remove_all(dir);
}

// Replays played in turn by one run end exactly as separate runs end with
// the save folder carried from one to the next: the same verdict, frame and
// state each, the same files in the save folder after. A replay that fails
// is named, and the ones after it are still played.
TEST(DungeonRunTest, ReplaysInOneRunEndAsSeparateRunsDo) {
  const fs::path dir = scenario::TempDir("replays_in_turn");
  // A script whose stage is never cleared: given up 10 s after its last line.
  const std::string stuck = (dir / "stuck.txt").string();
  {
    std::ofstream out(stuck);
    out << "stage 0 1\n30 down 360 900\n31 up 360 900\n";
  }
  const std::vector<std::string> files = {ReplayOf(0, 0), ReplayOf(0, 1), stuck, ReplayOf(1, 0), ReplayOf(0, 2)};
  std::vector<scenario::GameRun> alone;
  std::string aloneVerdicts;
  const std::regex verdict(R"(replay: (cleared at frame \d+ with \d+ stones|not cleared[^\n]*))");
  for (const std::string& file : files) {
    alone.push_back(scenario::RunGame({"--save-dir", (dir / "alone").string(), "--replay", file}, dir));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(alone.back().out, m, verdict)) << alone.back().out;
    aloneVerdicts += m.str() + "\n";
  }
  ASSERT_EQ(alone[2].exitCode, 1) << "the stuck script must fail";

  scenario::GameRun together = scenario::RunReplays(files, (dir / "together").string(), dir);
  EXPECT_EQ(together.exitCode, 1) << together.out;
  ASSERT_EQ(together.states.size(), files.size()) << together.out;
  std::string togetherVerdicts;
  for (std::sregex_iterator it(together.out.begin(), together.out.end(), verdict), end; it != end; ++it)
    togetherVerdicts += it->str() + "\n";
  EXPECT_EQ(togetherVerdicts, aloneVerdicts);
  // The verdict after the stuck script's name is its own.
  const size_t named = together.out.find("replay 3 of 5: " + stuck + "\n");
  ASSERT_NE(named, std::string::npos) << together.out;
  EXPECT_EQ(together.out.find("replay: ", named + 1), together.out.find("replay: not cleared", named)) << together.out;
  for (size_t k = 0; k < files.size(); ++k) {
    EXPECT_EQ(together.states[k], alone[k].state) << files[k] << "\n"
                                                  << together.states[k].dump(2) << "\n---\n"
                                                  << alone[k].state.dump(2);
  }
  // The save folders hold the same files with the same contents.
  auto contents = [](const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().lexically_relative(root).string()] =
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
  };
  const auto aloneFiles = contents(dir / "alone");
  EXPECT_FALSE(aloneFiles.empty());
  EXPECT_EQ(contents(dir / "together"), aloneFiles);
  fs::remove_all(dir);
}

}  // namespace
