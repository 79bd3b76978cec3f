// The stage records: each stage's best clear (fewest seconds, fewest jumps)
// beaten only by a better run, the seconds and deaths per stage, how the
// record is read, repaired and kept aside, and the numbers of the stats popup.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "game/core/Const.h"
#include "game/core/StageRecordData.h"
#include "game/menu/StatsPopupScene.h"

using game::ClearResult;
using game::Const;
using game::PlayStatusType;
using game::StageRecordData;
using gametest::GameTest;
using nlohmann::json;

namespace {

// ---- the bests, one clear after another ---------------------------------------------------

struct ClearStep {
  // `seconds` and `jumps` are the run handed to RecordClear; the other fields are what its result
  // must say. `bestTime` and `bestJumps` are the bests standing after the run, which need not be
  // its own numbers.
  double seconds;
  int jumps;
  bool isNewBest, isFirstClear;
  double bestTime;
  int bestJumps;
};
// The steps of one case go into the same record in order, so each expectation builds on the clears
// before it.
struct BestCase {
  const char* name;
  std::vector<ClearStep> steps;
};

class StageBestTest : public ::testing::TestWithParam<BestCase> {};

// Time and jumps are compared separately, so the two bests can come from different runs: 12.4 s
// with 7 jumps, then 10.5 s with 8, leaves 10.5 and 7. One of them improving is enough for
// isNewBest, while a first clear sets both and reports only isFirstClear.
TEST_P(StageBestTest, EachBestIsReplacedOnlyByAStrictlyBetterRun) {
  StageRecordData data;
  data.CompleteDungeons();
  for (size_t i = 0; i < GetParam().steps.size(); ++i) {
    const ClearStep& s = GetParam().steps[i];
    ClearResult r = data.RecordClear(0, 7, s.seconds, s.jumps);
    EXPECT_EQ(r.isNewBest, s.isNewBest) << "clear " << i;
    EXPECT_EQ(r.isFirstClear, s.isFirstClear) << "clear " << i;
    EXPECT_DOUBLE_EQ(r.bestTime, s.bestTime) << "clear " << i;
    EXPECT_EQ(r.bestJumps, s.bestJumps) << "clear " << i;
    // The result carries the run's own time even when it did not beat the best.
    EXPECT_DOUBLE_EQ(r.time, s.seconds) << "clear " << i;
  }
  // Only stage 7 of the first dungeon holds a best.
  EXPECT_TRUE(data.Dungeon(0)->HasBest(7));
  EXPECT_FALSE(data.Dungeon(0)->HasBest(6));
  EXPECT_FALSE(data.Dungeon(1)->HasBest(7));
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Clears, StageBestTest,
    ::testing::Values(
        BestCase{"FirstClearSetsBothButIsNoNewBest", {{12.4, 7, false, true, 12.4, 7}}},
        BestCase{"ASlowerRunWithMoreJumpsKeepsTheBest", {{12.4, 7, false, true, 12.4, 7}, {15, 9, false, false, 12.4, 7}}},
        BestCase{"AnEqualRunIsNoNewBest", {{12.4, 7, false, true, 12.4, 7}, {12.4, 7, false, false, 12.4, 7}}},
        BestCase{"AFasterRunBeatsTheTimeOnly", {{12.4, 7, false, true, 12.4, 7}, {10.5, 8, true, false, 10.5, 7}}},
        BestCase{"FewerJumpsBeatTheJumpsOnly", {{12.4, 7, false, true, 12.4, 7}, {14, 5, true, false, 12.4, 5}}},
        BestCase{"BothBeatenThenASlowerRun",
                 {{12.4, 7, false, true, 12.4, 7}, {9, 4, true, false, 9, 4}, {30, 20, false, false, 9, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Valid dungeons are 0 and 1 and valid stages 0 to 99; each pair lies just below or just past one
// of these ranges.
TEST(StageRecordDataTest, StagesOutsideTheDungeonsAreIgnored) {
  StageRecordData data;
  data.CompleteDungeons();
  // Comparing the whole record as JSON catches a stray write to any saved field, not just to the
  // one a call was meant for.
  const nlohmann::ordered_json before = data.ToJson();
  // The first pair spells out its type, which lets the plain braces after it be read as pairs too.
  for (auto [dungeon, stage] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 100}}) {
    data.RecordClear(dungeon, stage, 5, 3);
    data.RecordDeath(dungeon, stage);
    data.AddPlayTime(dungeon, stage, 2);
  }
  EXPECT_EQ(data.ToJson(), before);
}

// ---- in the game manager -------------------------------------------------------------------

class StageRecordGameTest : public GameTest {
 protected:
  // Leaves an attempt running: the dungeon and stage are chosen before Play begins and the timer
  // starts, since seconds, deaths and bests are booked under those two ids.
  gametest::RecordingStageScene& StartStage(int dungeon, int stage) {
    LoadRecords();
    auto& scene = AddStageScene();
    gm().SetCurrentDungeonID(dungeon, true);
    gm().SetCurrentStageID(stage);
    gm().SetCurrentPlayStatusType(PlayStatusType::Play);
    gm().PlayTimerStart();
    return scene;
  }
  // The clear is a routine and needs a component to run on, so a throwaway object carries it; the
  // two frames let it proceed before the test reads the results.
  void Clear() {
    h->Create("gate").AddComponent<engine::Component>().StartRoutine(gm().IStageClear());
    h->Step(2);
  }
  // Reads what was saved and not the manager's memory, so a check on it also proves that the save
  // took place. Gives a null json when there is no record object to index.
  json DungeonOnDisk(int id) {
    json j = OnDisk(Const::STAGE_RECORD_DATA_SAVE_KEY);
    return j.is_object() ? j["dungeonRecords"][size_t(id)] : json();
  }
};

// Loading with nothing stored fills the data in memory, two dungeons and default settings, but
// must not write either key.
TEST_F(StageRecordGameTest, ANewGameWritesNoStageRecordUntilSomethingHappens) {
  LoadRecords();
  gm().StartRoutine(gm().IStageRecordDataLoad());
  gm().StartRoutine(gm().IAccessibilityDataLoad());
  EXPECT_FALSE(gm().Store().HasKey(Const::STAGE_RECORD_DATA_SAVE_KEY));
  EXPECT_FALSE(gm().Store().HasKey(Const::ACCESSIBILITY_DATA_SAVE_KEY));
  EXPECT_EQ(gm().GetStageRecordData().dungeonRecords.size(), 2u);
  EXPECT_EQ(gm().GetAccessibilityData().aimSensitivity, 0);
}

TEST_F(StageRecordGameTest, AClearKeepsTheAttemptsSecondsAndJumpsAsTheBest) {
  StartStage(0, 4);
  // 119 frames and the one of the start make 120, two seconds at 60 a second. The tolerance of 1.5
  // / 60 allows for a frame and a half.
  h->Step(119);  // with the frame of the start: two seconds of play
  gm().SetCurrentJumpAdd();
  gm().SetCurrentJumpAdd();
  gm().SetCurrentJumpAdd();
  Clear();
  const ClearResult& r = gm().GetLastClearResult();
  EXPECT_NEAR(r.time, 2.0, 1.5 / 60);
  EXPECT_EQ(r.jumps, 3);
  EXPECT_TRUE(r.isFirstClear);
  json d = DungeonOnDisk(0);
  EXPECT_DOUBLE_EQ(d["bestClearTimes"][4].get<double>(), r.time);
  EXPECT_EQ(d["bestJumpCounts"][4], 3);
  // The stage's total play time is only near the clear time, whereas the best is the very number
  // in the result and must match it.
  EXPECT_NEAR(d["stagePlayTimes"][4].get<double>(), r.time, 1.5 / 60);

  // The next attempt starts counting from nothing.
  gm().SetCurrentPlayStatusType(PlayStatusType::Play);
  gm().PlayTimerStart();
  EXPECT_EQ(gm().GetCurrentJumpCount(), 0);
  EXPECT_LE(gm().GetCurrentAttemptTime(), 1.5 / 60) << "at most the frame it started in";
}

TEST_F(StageRecordGameTest, EachDeathIsCountedForItsStageAndSavedWithTheRestart) {
  StartStage(1, 9);
  h->Step(30);
  for (int i = 0; i < 3; ++i) {
    // Each round goes back to Play first, so that every GameOver ends a running attempt and counts
    // as a death of its own.
    gm().SetCurrentPlayStatusType(PlayStatusType::Play);
    gm().GameOver();
    // 62 frames are slightly more than a second, enough for the restart that saves the count.
    h->Step(62);
  }
  json d = DungeonOnDisk(1);
  EXPECT_EQ(d["stageDeaths"][9], 3);
  EXPECT_EQ(d["stageDeaths"][8], 0);
  // Stage 9 of the other dungeon must stay at 0, which would show a count booked under the wrong
  // dungeon.
  EXPECT_EQ(DungeonOnDisk(0)["stageDeaths"][9], 0);
  EXPECT_GT(d["stagePlayTimes"][9].get<double>(), 0.0);
}

// Goes through a death with its restart and then a full clear while the replay flag is on. Nothing
// may reach the record in memory, and the save key must not even be created.
TEST_F(StageRecordGameTest, AWatchedRecordingCountsNoDeathsNoSecondsAndNoBest) {
  gm().SetIsWatchingReplay(true);  // the tape says so before the stage is set up
  StartStage(0, 2);
  h->Step(30);
  gm().GameOver();
  h->Step(62);
  gm().SetCurrentPlayStatusType(PlayStatusType::Play);
  gm().PlayTimerStart();
  h->Step(30);
  Clear();
  gm().SetIsWatchingReplay(false);
  const game::DungeonStageRecord* d = gm().GetStageRecordData().Dungeon(0);
  EXPECT_EQ(d->stageDeaths[2], 0);
  EXPECT_EQ(d->stagePlayTimes[2], 0.0);
  EXPECT_FALSE(d->HasBest(2));
  EXPECT_FALSE(gm().Store().HasKey(Const::STAGE_RECORD_DATA_SAVE_KEY));
}

TEST_F(StageRecordGameTest, AnUnreadableRecordIsKeptAsideAndTheBestsStartOver) {
  test::LogCapture log;
  // The text breaks off inside an array, so it cannot be parsed at all. Nothing is salvaged from
  // it, not even the 3.5 that can be read by eye.
  const std::string broken = R"({"dungeonRecords":[{"dungeonID":0,"bestClearTimes":[3.5)";
  Store(Const::STAGE_RECORD_DATA_SAVE_KEY, broken);
  gm().StartRoutine(gm().IStageRecordDataLoad());
  EXPECT_EQ(gm().Store().GetString(std::string(Const::STAGE_RECORD_DATA_SAVE_KEY) + ".corrupt"), broken);
  // The fresh record is on the disk beside the kept text.
  EXPECT_EQ(DungeonOnDisk(0)["bestClearTimes"], json(std::vector<double>(100, 0.0)));
  EXPECT_FALSE(gm().GetStageRecordData().Dungeon(0)->HasBest(0));
  // The failed load is reported in exactly one log line, so a second report of the same trouble
  // fails here too.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("StageRecordSaveData") != std::string::npos; }),
            1);
}

TEST_F(StageRecordGameTest, ARecordWithBadValuesIsReadRepairedAndItsTextKeptAside) {
  test::LogCapture log;
  // nlohmann reads a brace list of name and value pairs as an object and other lists as arrays;
  // the extra braces around the inner object make dungeonRecords an array of one.
  json stored = {{"dungeonRecords",
                  {{{"dungeonID", 0}, {"bestClearTimes", {12.5, -4}}, {"bestJumpCounts", {7, 3}},
                    {"stageDeaths", "many"}}}}};
  Store(Const::STAGE_RECORD_DATA_SAVE_KEY, stored.dump());
  gm().StartRoutine(gm().IStageRecordDataLoad());
  // Unlike a text that cannot be parsed, this one keeps its good values: 12.5 s with 7 jumps
  // survives, while -4 voids the second best although its 3 jumps look fine.
  const game::DungeonStageRecord* d = gm().GetStageRecordData().Dungeon(0);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->HasBest(0));
  EXPECT_EQ(d->bestJumpCounts[0], 7);
  EXPECT_FALSE(d->HasBest(1)) << "a negative time reads as no best";
  EXPECT_EQ(d->stageDeaths, std::vector<int>(100, 0)) << "a member of the wrong type keeps its default";
  EXPECT_EQ(d->bestClearTimes.size(), 100u) << "short arrays are completed";
  ASSERT_NE(gm().GetStageRecordData().Dungeon(1), nullptr) << "the second dungeon is added";
  EXPECT_EQ(gm().Store().GetString(std::string(Const::STAGE_RECORD_DATA_SAVE_KEY) + ".corrupt"), stored.dump());
  EXPECT_DOUBLE_EQ(DungeonOnDisk(0)["bestClearTimes"][0].get<double>(), 12.5);
}

// ---- the stats popup's numbers --------------------------------------------------------------

TEST(StatsNumbersTest, ADungeonsNumbersComeFromItsArrays) {
  game::DungeonData progress(0, 10);
  progress.stageClears[0] = progress.stageClears[1] = progress.stageClears[5] = true;
  progress.stageStones[0] = 3;
  progress.stageStones[1] = 2;
  progress.stageStones[5] = 1;
  progress.totalClearCount = 99;  // a stale total is not what is shown
  game::DungeonStageRecord records(0);
  records.stageDeaths[1] = 4;
  records.stageDeaths[5] = 9;
  records.stageDeaths[7] = 9;
  records.stagePlayTimes[0] = 30;
  records.stagePlayTimes[1] = 12.5;

  auto s = game::StatsPopupScene::GetDungeonStats(&progress, &records);
  EXPECT_EQ(s.clearCount, 3);
  EXPECT_EQ(s.stones, 6);
  EXPECT_EQ(s.maxDeaths, 9);
  EXPECT_EQ(s.hardestStage, 5) << "the first of equals";
  EXPECT_DOUBLE_EQ(s.playSeconds, 42.5);
  ASSERT_EQ(s.deaths.size(), 100u);
  EXPECT_EQ(s.deaths[1], 4);

  // Null progress and records are allowed and give zeros. The hardest stage is then -1, since 0
  // would name a real stage, and the deaths still have a hundred entries.
  auto none = game::StatsPopupScene::GetDungeonStats(nullptr, nullptr);
  EXPECT_EQ(none.clearCount, 0);
  EXPECT_EQ(none.hardestStage, -1);
  EXPECT_EQ(none.deaths, std::vector<int>(100, 0));
}

// From 3600 seconds on the text changes to hours and minutes, and the rest is cut, not rounded:
// 4000.5 is one hour and 400 seconds, shown as 6 min. Hours do not roll over into days, and a
// negative time reads as zero.
TEST(StatsNumbersTest, PlayTimeReadsInHoursAndMinutesOrMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* shown;
  };
  for (Case c : {Case{0, "0 min 0 s"}, Case{59.9, "0 min 59 s"}, Case{61, "1 min 1 s"}, Case{3599, "59 min 59 s"},
                 Case{3600, "1 h 0 min"}, Case{4000.5, "1 h 6 min"}, Case{10368000, "2880 h 0 min"},
                 Case{-5, "0 min 0 s"}})
    EXPECT_EQ(game::StatsPopupScene::PlayTimeText(c.seconds, "{0} h {1} min", "{0} min {1} s"), c.shown)
        << c.seconds;
}

TEST(StatsNumbersTest, BarsAreScaledToTheMostDeathsAndAnyDeathShows) {
  using game::StatsPopupScene;
  EXPECT_FLOAT_EQ(StatsPopupScene::BarHeight(0, 10, 260), 0);
  EXPECT_FLOAT_EQ(StatsPopupScene::BarHeight(10, 10, 260), 260);
  EXPECT_FLOAT_EQ(StatsPopupScene::BarHeight(5, 10, 260), 130);
  // The true share would be 0.26 of 260, too thin to see, so any stage with a death gets at least
  // 3.
  EXPECT_FLOAT_EQ(StatsPopupScene::BarHeight(1, 1000, 260), 3) << "a sliver";
  // With a maximum of 0 there is nothing to scale by, and the height is 0 instead of the result of
  // a division by zero.
  EXPECT_FLOAT_EQ(StatsPopupScene::BarHeight(3, 0, 260), 0);
}

}  // namespace
