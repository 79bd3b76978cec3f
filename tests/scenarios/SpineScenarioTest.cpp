// The game's start as the player meets it: the real binary, headless, on a
// save folder of its own; the saved records and the loading screen as the
// state dump and the trace report them.
#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

// File time of 2025-01-02T03:04:05Z: 100 ns ticks since 1601.
constexpr long long kClockStartFileTime = (1735787045LL * 10000000LL) + 116444736000000000LL;

// Both the binary's `--save-dir` and the harness's `work` are chosen by the caller, so calling
// this twice with the same `save` plays a restart. RunGame deletes the old dump and trace first,
// so each result comes from its own run.
scenario::GameRun Start(const std::filesystem::path& save, const std::filesystem::path& work,
                        std::vector<std::string> extra = {}) {
  // The fixed clock makes the saved reward time predictable, and equal starts comparable.
  std::vector<std::string> args = {"--save-dir", save.string(), "--frames", "300", "--clock", "2025-01-02T03:04:05Z"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, work);
}

// Without a dump the state stays null, and a dump that does not parse is discarded; neither is an
// object, so both give false.
bool GameDumpsRecords(const scenario::GameRun& run) { return run.state.is_object() && run.state.contains("records"); }

}  // namespace

TEST(SpineScenarioTest, AFirstStartLeavesTheFiveDefaultRecordsAndShowsTheBarInOrder) {
  auto work = TempDir("spine_first");
  auto save = work / "save";
  auto run = Start(save, work);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!GameDumpsRecords(run)) GTEST_SKIP() << "the app does not dump the game's records yet";

  const json& records = run.state["records"];
  std::vector<std::string> keys;
  for (auto it = records.begin(); it != records.end(); ++it) keys.push_back(it.key());
  // Sorted because this compares only which records exist; the order they are made in is checked
  // through the save events below.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"MiniMapSaveData", "RewardTimeSaveData", "SetupSaveData",
                                            "UserDungeonSaveData", "UserTimeSaveData"}));
  EXPECT_EQ(records["SetupSaveData"], json::parse(R"({"isSound":true,"isVibration":true})"));
  EXPECT_EQ(records["MiniMapSaveData"], json::parse(R"({"x":1,"y":1,"isOn":false})"));
  // The cool-down starts when the records are first made, a few frames after the clock's start.
  long long reward = records["RewardTimeSaveData"]["value"];
  EXPECT_GE(reward, kClockStartFileTime);
  // One second is 10,000,000 ticks, so the value must lie from 133802606450000000 up to, but not
  // including, 133802606460000000.
  EXPECT_LT(reward, kClockStartFileTime + 10000000LL);

  const json& user = records["UserDungeonSaveData"];
  EXPECT_EQ(user["isSeePrologue"], false);
  EXPECT_EQ(user["isReview"], false);
  EXPECT_EQ(user["lastPlayDungeon"], 0);
  // Stops here on a wrong count, since the loop indexes both entries.
  ASSERT_EQ(user["dungeonDatas"].size(), 2u);
  for (int id = 0; id < 2; ++id) {
    const json& d = user["dungeonDatas"][size_t(id)];
    EXPECT_EQ(d["dungeonID"], id);
    EXPECT_EQ(d["isOpened"], id == 0);
    EXPECT_EQ(d["nextStageID"], 0);
    EXPECT_EQ(d["totalClearCount"], 0);
    EXPECT_EQ(d["totalGetStones"], 0);
    // Comparing whole arrays checks the length of 100 as well as each value.
    EXPECT_EQ(d["stageStones"], json(std::vector<int>(100, 0)));
    EXPECT_EQ(d["stageClears"], json(std::vector<bool>(100, false)));
  }
  const json& time = records["UserTimeSaveData"];
  ASSERT_EQ(time["dungeonTimeDatas"].size(), 2u);
  for (const json& d : time["dungeonTimeDatas"]) {
    EXPECT_EQ(d["getFullStoneTime"], 0.0);
    EXPECT_EQ(d["allClearTime"], 0.0);
  }
  EXPECT_EQ(time["totalPlayTimer"], 0.0);
  EXPECT_EQ(time["retryCount"], 0);

  std::vector<int> percents;
  for (auto& e : run.Events("loading")) percents.push_back(e["percent"]);
  // An exact match, so a skipped, repeated or reordered step fails.
  EXPECT_EQ(percents, (std::vector<int>{0, 100, 200, 300, 400, 600, 800, 1000}));
  std::vector<std::string> saved;
  for (auto& e : run.Events("save")) saved.push_back(e["key"]);
  // A record saved twice would lengthen this list and fail too.
  EXPECT_EQ(saved, (std::vector<std::string>{"SetupSaveData", "UserDungeonSaveData", "UserTimeSaveData",
                                             "RewardTimeSaveData", "MiniMapSaveData"}));

  // The loading screen is gone; the records are in the store's file.
  for (auto& s : run.state["scenes"]) EXPECT_NE(s, "LoadingScene");
  std::ifstream prefs(save / "prefs.json");
  json onDisk = json::parse(prefs, nullptr, false);
  ASSERT_TRUE(onDisk.is_object());
  EXPECT_EQ(onDisk.size(), 5u);
  EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "Play");
  // Dungeon ids start at 0, so -1 means none is chosen.
  EXPECT_EQ(run.state["game"]["currentDungeonID"], -1);
}

TEST(SpineScenarioTest, ASecondStartReadsTheRecordsAndWritesNone) {
  auto work = TempDir("spine_second");
  auto save = work / "save";
  auto first = Start(save, work);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  if (!GameDumpsRecords(first)) GTEST_SKIP() << "the app does not dump the game's records yet";
  auto second = Start(save, work);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_TRUE(second.Events("save").empty());
  // Both runs start at the same clock, so a reward time made anew could still match; the empty
  // save list is what rules that out.
  EXPECT_EQ(second.state["records"], first.state["records"]);
  // Also proves the trace was written: a missing trace would make the save list above empty as
  // well.
  EXPECT_EQ(second.Events("loading").size(), 8u);
}

TEST(SpineScenarioTest, ABrokenRecordIsKeptAsideAndTheGameStartsFromDefaults) {
  auto work = TempDir("spine_broken");
  auto save = work / "save";
  // An ofstream does not create folders, so the save folder must exist before the file is written.
  std::filesystem::create_directories(save);
  {
    // Each record is JSON text held in a string. The first is cut off after `"dungeonID":0,` and
    // cannot parse; the second is whole but lacks `isVibration`.
    json prefs = {{"UserDungeonSaveData", R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0,)"},
                  {"SetupSaveData", R"({"isSound":false})"}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(save / "prefs.json") << prefs.dump();
  }
  auto run = Start(save, work);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!GameDumpsRecords(run)) GTEST_SKIP() << "the app does not dump the game's records yet";
  const json& records = run.state["records"];
  EXPECT_EQ(records["UserDungeonSaveData.corrupt"], R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0,)");
  EXPECT_EQ(records["UserDungeonSaveData"]["isSeePrologue"], false);
  EXPECT_EQ(records["UserDungeonSaveData"]["dungeonDatas"].size(), 2u);
  // Read over the defaults, not rewritten: the stored text stays as it was.
  EXPECT_EQ(records["SetupSaveData"], json::parse(R"({"isSound":false})"));
  // The live settings merge both sources: `isSound` false comes from the stored text,
  // `isVibration` true from the defaults.
  EXPECT_EQ(run.state["game"]["setupData"], json::parse(R"({"isSound":false,"isVibration":true})"));
  EXPECT_NE(run.out.find("UserDungeonSaveData"), std::string::npos) << "one log line names the record";
}
