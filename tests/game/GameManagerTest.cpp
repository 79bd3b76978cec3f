// GameManager: the five saved records, stage outcomes, the play timer,
// rewarded videos, the review request, scene changes and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameTestFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/Const.h"
#include "game/core/JsonDateTime.h"
#include "game/core/StageSelectControl.h"

using game::Const;
using game::PlayStatusType;
using gametest::GameTest;
using nlohmann::json;

namespace {

// Drives GameManager through its public calls and checks three places: its state in memory, the
// records on disk and the trace. StartStage brings it to a running stage, Clear finishes that
// stage, and the trace helpers give what was saved and in which order. Tests often clear the trace
// between set-up and the action, so that only the action's events count.
class GameManagerTest : public GameTest {
 protected:
  /// Records read, dungeon and stage chosen, a stage scene present, playing.
  gametest::RecordingStageScene& StartStage(int dungeon, int stage) {
    // The records come first because the dungeon progress that the tests edit and the clear
    // routine updates lives in them.
    LoadRecords();
    auto& scene = AddStageScene();
    // With true the choice is not saved, so set-up adds no write of its own.
    gm().SetCurrentDungeonID(dungeon, true);
    gm().SetCurrentStageID(stage);
    gm().CurrentGetStoneReset();
    gm().SetCurrentPlayStatusType(PlayStatusType::Play);
    return scene;
  }
  /// Clears the current stage with `stones` stones, the routine run on a gate.
  void Clear(int stones) {
    // Resetting before adding makes the count exactly `stones`, whatever an earlier clear in the
    // same test left behind.
    gm().CurrentGetStoneReset();
    gm().SetCurrentGetStoneAdd(stones);
    gate().StartRoutine(gm().IStageClear());
    // The routine goes on over frames; two are enough for the records and the popup, while the
    // review request needs more.
    h->Step(2);
  }
  engine::Component& gate() {
    // Created on first use, because the harness is not there when the fixture is constructed.
    // Later clears in a test share the same object.
    if (!gate_) gate_ = &h->Create("gate").AddComponent<engine::Component>();
    return *gate_;
  }
  // Refers into the live record, so tests can plant values for the next clear. The id is not
  // checked and must be 0 or 1. Reading the records again may leave an older reference dangling,
  // so fetch it anew after StartStage.
  game::DungeonData& Dungeon(int id) { return gm().GetUserData()->dungeonDatas[size_t(id)]; }
  std::vector<std::string> SavedKeys() const {
    std::vector<std::string> keys;
    for (auto& e : Events("save")) keys.push_back(e["key"]);
    return keys;
  }
  size_t IndexOf(const std::string& ev, const std::string& field, const std::string& value) const {
    for (size_t i = 0; i < trace.size(); ++i)
      if (trace[i]["ev"] == ev && trace[i][field] == value) return i;
    // Nothing found gives the trace's size, so in a chain of less-than checks the last index must
    // also be compared with the size.
    return trace.size();
  }
  engine::Component* gate_ = nullptr;
};

// Counts the resets that a rewarded video asks of the stage list.
class RecordingStageSelect : public engine::Component, public game::StageSelectControl {
 public:
  void SetListReset() override { ++resets; }
  int resets = 0;
};

}  // namespace

// ---- saved records ----------------------------------------------------------------------

TEST_F(GameManagerTest, AnEmptyStoreGetsTheFiveDefaultRecordsInOrder) {
  auto start = engine::DateTime::ParseIso8601("2025-06-01T08:00:00Z");
  // A fixed clock makes the default reward time predictable: it is the moment at which the record
  // was created.
  platform.clock->Set(*start);
  LoadRecords();

  using V = std::vector<std::string>;
  EXPECT_EQ(SavedKeys(),
            (V{"SetupSaveData", "UserDungeonSaveData", "UserTimeSaveData", "RewardTimeSaveData", "MiniMapSaveData"}));
  // Exactly the five records, so no copy of a broken one was put aside either.
  EXPECT_EQ(gm().Store().Keys().size(), 5u);
  EXPECT_EQ(OnDisk("SetupSaveData"), json::parse(R"({"isSound":true,"isVibration":true})"));
  EXPECT_EQ(OnDisk("MiniMapSaveData"), json::parse(R"({"x":1,"y":1,"isOn":false})"));
  EXPECT_EQ(OnDisk("RewardTimeSaveData")["value"], start->ToFileTime());
  json user = OnDisk("UserDungeonSaveData");
  EXPECT_EQ(user["isSeePrologue"], false);
  EXPECT_EQ(user["isReview"], false);
  EXPECT_EQ(user["lastPlayDungeon"], 0);
  ASSERT_EQ(user["dungeonDatas"].size(), 2u);
  for (int id = 0; id < 2; ++id) {
    json d = user["dungeonDatas"][size_t(id)];
    EXPECT_EQ(d["dungeonID"], id);
    // Only the first dungeon starts open. The second waits for 270 stones in the first.
    EXPECT_EQ(d["isOpened"], id == 0);
    EXPECT_EQ(d["nextStageID"], 0);
    EXPECT_EQ(d["stageStones"], json(std::vector<int>(100, 0)));
    EXPECT_EQ(d["stageClears"], json(std::vector<bool>(100, false)));
  }
  EXPECT_EQ(OnDisk("UserTimeSaveData"), json::parse(R"({"dungeonTimeDatas":[{"getFullStoneTime":0.0,"allClearTime":0.0},
                            {"getFullStoneTime":0.0,"allClearTime":0.0}],"totalPlayTimer":0.0,"retryCount":0})"));
}

TEST_F(GameManagerTest, AProgressRecordWithOneDungeonIsCompletedWithAnOpenSecondDungeon) {
  Store("UserDungeonSaveData",
        R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0,"isOpened":true,"nextStageID":12}]})");
  trace.clear();
  // Runs this one loader by itself. No frame is stepped before the checks, so the load has to
  // finish inside the call.
  gm().StartRoutine(gm().IUserSaveDataLoad());
  json user = OnDisk("UserDungeonSaveData");
  ASSERT_EQ(user["dungeonDatas"].size(), 2u);
  EXPECT_EQ(user["dungeonDatas"][0]["nextStageID"], 12);
  EXPECT_EQ(user["dungeonDatas"][1]["dungeonID"], 1);
  EXPECT_EQ(user["dungeonDatas"][1]["isOpened"], false);
  // An added second dungeon differs from a default one: it stays locked, but its next stage is 100
  // instead of 0, so once it opens its stages are all available.
  EXPECT_EQ(user["dungeonDatas"][1]["nextStageID"], 100);
  EXPECT_EQ(user["isSeePrologue"], true);
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"UserDungeonSaveData"});
}

TEST_F(GameManagerTest, AProgressRecordWithTwoDungeonsIsLeftUntouched) {
  // The unknown member would be lost if the record were written again, so finding the same text
  // below proves that it was left alone.
  std::string text = R"({"dungeonDatas":[{"dungeonID":0},{"dungeonID":1}],"lastPlayDungeon":1,"oldField":3})";
  Store("UserDungeonSaveData", text);
  trace.clear();
  gm().StartRoutine(gm().IUserSaveDataLoad());
  EXPECT_TRUE(SavedKeys().empty());
  EXPECT_EQ(gm().Store().GetString("UserDungeonSaveData"), text);
  EXPECT_EQ(gm().GetUserData()->lastPlayDungeon, 1);
}

TEST_F(GameManagerTest, ATimeRecordWithFewerThanTwoDungeonsIsCompleted) {
  Store("UserTimeSaveData", R"({"dungeonTimeDatas":[{"allClearTime":7.5}],"retryCount":3})");
  gm().StartRoutine(gm().IUserTimeSaveDataLoad());
  json t = OnDisk("UserTimeSaveData");
  ASSERT_EQ(t["dungeonTimeDatas"].size(), 2u);
  // The entry that was there keeps its time; only the missing one is added.
  EXPECT_EQ(t["dungeonTimeDatas"][0]["allClearTime"], 7.5);
  EXPECT_EQ(t["retryCount"], 3);
}

TEST_F(GameManagerTest, SettingsWithOnlyTheSoundMemberKeepVibrationOn) {
  Store("SetupSaveData", R"({"isSound":false})");
  EXPECT_FALSE(gm().GetGameSound());
  // Before the record is read both getters answer false, so the true further down can only come
  // from the default for the missing member.
  EXPECT_FALSE(gm().GetGameVibration());  // nothing read yet
  gm().StartRoutine(gm().ISetupDataLoad());
  EXPECT_FALSE(gm().GetGameSound());
  EXPECT_TRUE(gm().GetGameVibration());
}

TEST_F(GameManagerTest, ABrokenRecordIsKeptAsideAndRecreatedWithDefaults) {
  test::LogCapture log;
  // Cut off in the middle of the list, so it does not parse as JSON at all.
  const std::string broken = R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0)";
  Store("UserDungeonSaveData", broken);
  gm().StartRoutine(gm().IUserSaveDataLoad());
  // A second store on the same directory reads what is on disk, which shows that the copy was
  // written and is not just held in memory.
  engine::PreferenceStore fresh(dir.string());
  EXPECT_EQ(fresh.GetString("UserDungeonSaveData.corrupt"), broken);
  json user = OnDisk("UserDungeonSaveData");
  EXPECT_EQ(user["isSeePrologue"], false);
  EXPECT_EQ(user["dungeonDatas"].size(), 2u);
  long lines = std::count_if(log.lines.begin(), log.lines.end(),
                             [](const std::string& l) { return l.find("UserDungeonSaveData") != std::string::npos; });
  // One log line for the broken record: it is reported, but not again at each step of the repair.
  EXPECT_EQ(lines, 1);
}

TEST_F(GameManagerTest, ARecordThatIsJsonButNoObjectCountsAsBroken) {
  test::LogCapture log;
  // Parses without error, so a check for syntax alone would let it through.
  Store("MiniMapSaveData", "[0, 1]");
  gm().StartRoutine(gm().IMiniMapDataLoad());
  EXPECT_EQ(OnDisk("MiniMapSaveData"), json::parse(R"({"x":1,"y":1,"isOn":false})"));
  EXPECT_EQ(gm().Store().GetString("MiniMapSaveData.corrupt"), "[0, 1]");
}

TEST_F(GameManagerTest, TheStoredRewardTimeIsReadBack) {
  auto t = engine::DateTime::ParseIso8601("2024-12-24T18:00:00Z");
  Store("RewardTimeSaveData", "{\"value\":" + std::to_string(t->ToFileTime()) + "}");
  gm().StartRoutine(gm().IRewardTimeDataLoad());
  // Checked before it is dereferenced, because the reward time may be absent.
  ASSERT_TRUE(gm().GetRewardTimeData());
  EXPECT_EQ(*gm().GetRewardTimeData(), *t);
  EXPECT_EQ(gm().GetRewardTimeData()->kind(), engine::DateTime::Kind::Local);
}

// A progress record whose dungeon list is damaged must not open every stage:
// the first dungeon comes back fresh, only a missing second one is made open
// as an older save would be, and the damaged text is kept aside.
struct DamagedProgressCase {
  const char* name;
  const char* stored;
};

class DamagedProgressTest : public GameManagerTest, public ::testing::WithParamInterface<DamagedProgressCase> {};

TEST_P(DamagedProgressTest, TheFirstDungeonComesBackFreshAndTheTextIsKeptAside) {
  const DamagedProgressCase& c = GetParam();
  test::LogCapture log;
  Store("UserDungeonSaveData", c.stored);
  gm().StartRoutine(gm().IUserSaveDataLoad());
  json user = OnDisk("UserDungeonSaveData");
  ASSERT_EQ(user["dungeonDatas"].size(), 2u);
  json first = user["dungeonDatas"][0];
  EXPECT_EQ(first["dungeonID"], 0);
  EXPECT_EQ(first["isOpened"], true);
  EXPECT_EQ(first["nextStageID"], 0) << "only stage 1 of the first dungeon is open";
  EXPECT_EQ(first["stageClears"], json(std::vector<bool>(100, false)));
  json second = user["dungeonDatas"][1];
  EXPECT_EQ(second["dungeonID"], 1);
  // A damaged first entry must not unlock the second dungeon, although the second is filled in as
  // well.
  EXPECT_EQ(second["isOpened"], false);
  EXPECT_EQ(user["isSeePrologue"], true) << "what was sound in the record stays";
  EXPECT_EQ(engine::PreferenceStore(dir.string()).GetString("UserDungeonSaveData.corrupt"), c.stored);
  EXPECT_TRUE(log.Contains("UserDungeonSaveData"));
}

INSTANTIATE_TEST_SUITE_P(
    GameManagerTest, DamagedProgressTest,
    ::testing::Values(DamagedProgressCase{"EmptyList", R"({"isSeePrologue":true,"dungeonDatas":[]})"},
                      DamagedProgressCase{"ObjectForAList", R"({"isSeePrologue":true,"dungeonDatas":{}})"},
                      DamagedProgressCase{"NoList", R"({"isSeePrologue":true})"},
                      DamagedProgressCase{"FirstDungeonNotAnObject", R"({"isSeePrologue":true,"dungeonDatas":[7]})"}),
    [](const ::testing::TestParamInfo<DamagedProgressCase>& i) { return std::string(i.param.name); });

TEST_F(GameManagerTest, ARecordWithValuesOutOfRangeIsReadClampedWrittenBackAndKeptAside) {
  test::LogCapture log;
  const std::string stored =
      R"({"dungeonDatas":[{"dungeonID":0,"nextStageID":2147483647,"stageStones":[2147483647,2147483647,-4]},)"
      R"({"dungeonID":1}],"lastPlayDungeon":-2147483648})";
  Store("UserDungeonSaveData", stored);
  gm().StartRoutine(gm().IUserSaveDataLoad());
  game::DungeonData& d = Dungeon(0);
  // Each value goes to the nearest bound: the next stage to 100, stones to 0..3, so 2147483647
  // becomes 3 and -4 becomes 0. The last dungeon, far below zero, becomes 0.
  EXPECT_EQ(d.nextStageID, 100);
  EXPECT_EQ(d.stageStones[0], 3);
  EXPECT_EQ(d.stageStones[2], 0);
  EXPECT_EQ(gm().GetUserData()->lastPlayDungeon, 0);
  EXPECT_EQ(OnDisk("UserDungeonSaveData")["dungeonDatas"][0]["nextStageID"], 100) << "written back repaired";
  // The copy holds the text as it was before clamping, so the original numbers are not lost.
  EXPECT_EQ(engine::PreferenceStore(dir.string()).GetString("UserDungeonSaveData.corrupt"), stored);
  EXPECT_TRUE(log.Contains("nextStageID"));
  EXPECT_TRUE(log.Contains("stageStones"));
  EXPECT_TRUE(log.Contains("lastPlayDungeon"));
}

TEST_F(GameManagerTest, AnExtremeRewardTimeReadsAsTheEarliestDateAndTheCoolDownIsOver) {
  // The smallest 64-bit value. Taken as it is, it could overflow in date arithmetic, so it has to
  // be clamped on reading.
  Store("RewardTimeSaveData", R"({"value":-9223372036854775808})");
  gm().StartRoutine(gm().IRewardTimeDataLoad());
  ASSERT_TRUE(gm().GetRewardTimeData());
  // File time 0 is the start of the year 1601, so the span to now is far above the 300 s checked
  // next.
  EXPECT_EQ(gm().GetRewardTimeData()->ToFileTime(), 0);
  EXPECT_GT(engine::Platform::Clock().Now().SecondsSince(*gm().GetRewardTimeData()), 300.0);
}

TEST_F(GameManagerTest, ASoundRecordIsLeftAsItIsStored) {
  // Nothing to repair: the stored text is not written again and nothing is kept aside.
  const std::string stored = R"({"dungeonTimeDatas":[{"getFullStoneTime":1.5,"allClearTime":2.25},)"
                             R"({"getFullStoneTime":0.0,"allClearTime":0.0}],"totalPlayTimer":3.75,"retryCount":2})";
  // The fractions are exact in binary (1.5, 2.25, 3.75), so writing them again can give the same
  // digits.
  Store("UserTimeSaveData", stored);
  trace.clear();
  gm().StartRoutine(gm().IUserTimeSaveDataLoad());
  EXPECT_TRUE(SavedKeys().empty());
  EXPECT_FALSE(gm().Store().HasKey("UserTimeSaveData.corrupt"));
  EXPECT_EQ(gm().GetUserTimeData()->ToJson().dump(), stored) << "read back and written byte for byte";
}

TEST_F(GameManagerTest, ASaveFileWrittenBeforeOneFieldListIsReadAndWrittenBackByteForByte) {
  // prefs.json as the game wrote it while every record still listed its
  // fields twice: read by start-up, then every record written again.
  const auto fixture =
      std::filesystem::path(LEAPSTONE_TEST_DIR) / "data" / "records" / "prefs_before_one_field_list.json";
  // Binary mode keeps line ends untouched; otherwise the comparison below would not be byte for
  // byte.
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = slurp(fixture);
  // A file that cannot be opened reads as an empty string, so this stops the test before it
  // compares nothing with nothing.
  ASSERT_FALSE(before.empty()) << fixture;
  // The store opens on first use, so it reads the copied file.
  std::filesystem::copy_file(fixture, dir / "prefs.json", std::filesystem::copy_options::overwrite_existing);
  LoadRecords();
  EXPECT_TRUE(SavedKeys().empty()) << "nothing to complete or repair in a sound file";
  EXPECT_EQ(gm().GetUserData()->dungeonDatas[0].stageStones[0], 3);
  EXPECT_EQ(gm().GetUserTimeData()->retryCount, 3);
  EXPECT_FALSE(gm().GetSetupData()->isVibration);
  EXPECT_TRUE(gm().GetMiniMapData()->isOn);

  gm().SaveUserData();
  gm().SaveUserTimeData();
  // Handing the manager its own values changes nothing but still forces a write, which is what the
  // comparison needs.
  gm().SetChangeSetupData(*gm().GetSetupData());
  gm().SetChangeMiniMapData(*gm().GetMiniMapData());
  EXPECT_EQ(SavedKeys().size(), 4u);
  // The whole file is compared, so a change in member order, number format or spacing in a written
  // record would show.
  EXPECT_EQ(slurp(dir / "prefs.json"), before);
  // The reward time is written only with a new cool-down; its record reads back the same text.
  const std::string reward = gm().Store().GetString("RewardTimeSaveData");
  EXPECT_EQ(game::JsonDateTime(*gm().GetRewardTimeData()).ToJson().dump(), reward);
}

// ---- stage clear ----------------------------------------------------------------------

TEST_F(GameManagerTest, AStageKeepsItsBestStonesAndIsCountedOnce) {
  StartStage(0, 4);
  // Two clears of the same stage, the worse one second: the 2 stones must stay, and the stage must
  // not be counted again.
  Clear(2);
  Clear(1);
  EXPECT_EQ(Dungeon(0).stageStones[4], 2);
  EXPECT_TRUE(Dungeon(0).stageClears[4]);
  EXPECT_EQ(Dungeon(0).totalClearCount, 1);
  EXPECT_EQ(Dungeon(0).totalGetStones, 2);
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), PlayStatusType::Clear);
}

TEST_F(GameManagerTest, StonesAboveThreeAreRecordedAsThree) {
  StartStage(0, 0);
  Clear(5);
  EXPECT_EQ(Dungeon(0).stageStones[0], 3);
  EXPECT_EQ(Dungeon(0).totalGetStones, 3);
}

TEST_F(GameManagerTest, ClearingTheHighestOpenStageOpensTheNext) {
  StartStage(0, 10);
  Dungeon(0).nextStageID = 25;
  struct Case {
    int stage, next;
  };
  // The cases share one record, so their order matters. The next stage becomes the larger of its
  // old value and the cleared stage plus one: 10 leaves 25, 25 gives 26, and 99 lifts that 26 to
  // 100, one past the last stage.
  for (Case c : {Case{10, 25}, Case{25, 26}, Case{99, 100}}) {
    gm().SetCurrentStageID(c.stage);
    // No stones are needed to open the next stage; the clear itself is enough.
    Clear(0);
    EXPECT_EQ(Dungeon(0).nextStageID, c.next) << "after stage " << c.stage;
  }
}

TEST_F(GameManagerTest, TheSecondDungeonOpensAt270StonesOfTheFirst) {
  StartStage(0, 0);
  // 89 stages with 3 stones and one with 2: 269.
  for (int s = 0; s < 89; ++s) Dungeon(0).stageStones[size_t(s)] = 3;
  // 89 times 3 is 267, and 2 more make 269, one short of the limit.
  Dungeon(0).stageStones[89] = 2;
  gm().SetCurrentStageID(50);
  // The weaker result leaves the best of 3 in place, so the total stays at 269 and the limit is
  // not reached by clearing alone.
  Clear(1);  // stage 50 had 3 already
  EXPECT_EQ(Dungeon(0).totalGetStones, 269);
  EXPECT_FALSE(Dungeon(1).isOpened);
  gm().SetCurrentStageID(89);
  // Raises stage 89 from 2 to 3 stones, the one that was missing for 270.
  Clear(3);
  EXPECT_EQ(Dungeon(0).totalGetStones, 270);
  EXPECT_TRUE(Dungeon(1).isOpened);
  EXPECT_TRUE(OnDisk("UserDungeonSaveData")["dungeonDatas"][1]["isOpened"]);
}

TEST_F(GameManagerTest, ClearsInTheSecondDungeonLeaveTheFirstAlone) {
  StartStage(1, 3);
  for (int s = 0; s < 100; ++s) Dungeon(1).stageStones[size_t(s)] = 3;
  // A JSON copy, not a reference, so later changes to the dungeon would show in the comparison.
  auto before = Dungeon(0).ToJson();
  Clear(3);
  EXPECT_EQ(Dungeon(0).ToJson(), before);
  EXPECT_EQ(gm().GetUserData()->lastPlayDungeon, 1);
  EXPECT_EQ(Dungeon(1).totalGetStones, 300);
  // Stones were planted in all 100 stages but no clear flags, so only the stage cleared here
  // counts: clears come from the flags, not from the stones.
  EXPECT_EQ(Dungeon(1).totalClearCount, 1);
}

TEST_F(GameManagerTest, TotalsAreRecomputedFromTheArrays) {
  StartStage(0, 7);
  Dungeon(0).totalGetStones = 250;  // a wrong stored total
  Dungeon(0).totalClearCount = 80;
  Dungeon(0).stageClears[3] = true;
  Dungeon(0).stageStones[3] = 1;
  Clear(2);
  // The planted totals are ignored. Stage 3 brings 1 stone and stage 7 brings 2, which makes 3
  // stones and 2 clears.
  EXPECT_EQ(Dungeon(0).totalGetStones, 3);
  EXPECT_EQ(Dungeon(0).totalClearCount, 2);
}

TEST_F(GameManagerTest, AClearSavesProgressThenTimeThenOpensThePopup) {
  auto& scene = StartStage(0, 2);
  trace.clear();
  Clear(1);
  size_t user = IndexOf("save", "key", "UserDungeonSaveData");
  size_t time = IndexOf("save", "key", "UserTimeSaveData");
  size_t popup = IndexOf("test.stage", "call", "SetClearPopupOpen");
  EXPECT_LT(user, time);
  EXPECT_LT(time, popup);
  // Closes the chain: with the popup found in the trace, the two saves before it were found as
  // well.
  ASSERT_LT(popup, trace.size());
  EXPECT_EQ(scene.calls, std::vector<std::string>{"SetClearPopupOpen"});
  EXPECT_EQ(OnDisk("UserDungeonSaveData")["dungeonDatas"][0]["stageStones"][2], 1);
}

TEST_F(GameManagerTest, AClearWithoutAChosenStageRecordsNothing) {
  // -1 is no stage. The status still turns to Clear, but the routine must stop before it uses -1
  // as an index.
  auto& scene = StartStage(0, -1);
  trace.clear();
  Clear(3);
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), PlayStatusType::Clear);
  EXPECT_TRUE(SavedKeys().empty());
  EXPECT_TRUE(scene.calls.empty());
}

TEST_F(GameManagerTest, AShortStoredStoneArrayIsCompletedWhenReadAndRecordsTheClear) {
  test::LogCapture log;
  Store("UserDungeonSaveData",
        R"({"dungeonDatas":[{"dungeonID":0,"stageStones":[1],"stageClears":[true]},{"dungeonID":1}]})");
  StartStage(0, 40);
  // Without the filling up, stage 40 would lie beyond an array of one entry when the clear is
  // recorded.
  EXPECT_EQ(Dungeon(0).stageStones.size(), 100u) << "completed as it was read";
  EXPECT_EQ(Dungeon(0).stageClears.size(), 100u);
  EXPECT_TRUE(log.Contains("for 100 stages"));
  Clear(2);
  EXPECT_EQ(Dungeon(0).stageStones[40], 2);
  // The one stone that was stored plus the two just earned; the filled-in entries count as 0.
  EXPECT_EQ(Dungeon(0).totalGetStones, 3);
}

TEST_F(GameManagerTest, ATakenStoneCountsAndIsShown) {
  auto& scene = StartStage(0, 0);
  // Setting the type is also what counts the stone: each call adds one and tells the stage scene
  // the new number, while the type keeps the latest value.
  gm().SetCurrentMagicStoneType(game::MagicStoneType::Fire);
  gm().SetCurrentMagicStoneType(game::MagicStoneType::Slash);
  EXPECT_EQ(gm().GetCurrentGetStone(), 2);
  EXPECT_EQ(gm().GetCurrentMagicStoneType(), game::MagicStoneType::Slash);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"Stones1", "Stones2"}));
}

// ---- game over and restart --------------------------------------------------------------------

TEST_F(GameManagerTest, GameOverRestartsAfterOneSecondWithTheTimeRecordSavedFirst) {
  auto& scene = StartStage(0, 3);
  // Copied as a number, because the record itself is changed by the restart.
  int retriesBefore = gm().GetUserTimeData()->retryCount;
  trace.clear();
  gm().GameOver();
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), PlayStatusType::GameOver);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"SetGameOverPlayerAnimation"});
  // 55 frames are about 0.92 s, just short of the delay. The 7 after the check make 62, about 1.03
  // s, so the restart falls between the two checks.
  h->Step(55);
  EXPECT_EQ(scene.calls.size(), 1u) << "restarted before the delay";
  h->Step(7);
  ASSERT_EQ(scene.calls.size(), 2u);
  EXPECT_EQ(scene.calls[1], "RetryStart");
  // The time record must be saved before the stage starts over, so that the failed run's time and
  // the retry are not lost.
  EXPECT_LT(IndexOf("save", "key", "UserTimeSaveData"), IndexOf("test.stage", "call", "RetryStart"));
  EXPECT_EQ(gm().GetUserTimeData()->retryCount, retriesBefore + 1);
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), PlayStatusType::Play);
}

TEST_F(GameManagerTest, ARestartWithADelayOfATenthOrLessDoesNotWait) {
  auto& scene = StartStage(0, 3);
  for (float delay : {0.0f, 0.1f}) {
    scene.calls.clear();
    gm().ClearStageRetry(delay);
    // No frame is stepped after the call, so the restart has to happen inside it. 0.1 belongs to
    // the delays without a wait.
    EXPECT_EQ(scene.calls, std::vector<std::string>{"RetryStart"}) << "delay " << delay;
  }
}

TEST_F(GameManagerTest, AGameOverWhoseStageWasLeftRestartsNothing) {
  auto& scene = StartStage(0, 3);
  gm().GameOver();
  // The stage scene goes away while the restart is still waiting, so after the delay there is
  // nothing to call.
  engine::Destroy(scene.gameObject());
  // About 1.17 s, past the one-second delay. Had the restart gone through, the status would be
  // Play again.
  h->Step(70);
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), PlayStatusType::GameOver);
}

TEST_F(GameManagerTest, TheEngineTimeScaleIsRestoredWhenAStageIsLeftOrRestarted) {
  StartStage(0, 3);
  // StageExit changes to this scene, so it has to be registered; an empty one is enough.
  h->engine.scenes().Register(Const::SCENE_MAIN_STAGE_SELECT_KEY, [](engine::Scene&) {});
  // Leaving the stage must stop a running timer, which accounts for the single save of the time
  // record below.
  gm().PlayTimerStart();
  h->Step(5);
  // Slows the whole engine. If this survived the exit, the menus would run at half speed too.
  gm().SetSystemTimeScale(0.5f);
  trace.clear();
  gm().StageExit();
  EXPECT_EQ(h->engine.time().timeScale, 1.0f);
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"UserTimeSaveData"});
}

TEST_F(GameManagerTest, NextStageAsksTheStageSceneExceptAfterTheVeryLastStage) {
  auto& scene = StartStage(0, 99);
  // Stage 99 is the last of the first dungeon, but another dungeon follows, so the stage scene is
  // still asked.
  gm().NextStage();
  EXPECT_EQ(scene.calls, std::vector<std::string>{"NextStageStart"});
  h->engine.scenes().Register(Const::SCENE_MAIN_KEY, [](engine::Scene&) {});
  gm().SetCurrentDungeonID(1, true);
  // Now it is the last stage of the last dungeon: the scene gets no second call and the game goes
  // to the main scene instead.
  gm().NextStage();
  EXPECT_EQ(scene.calls.size(), 1u);
  // 15 frames are 0.25 s, longer than the 0.2 s that a scene change waits.
  h->Step(15);
  EXPECT_TRUE(h->engine.scenes().IsLoaded(Const::SCENE_MAIN_KEY));
}

// ---- play timer ------------------------------------------------------------------------------------

TEST_F(GameManagerTest, PlayTimeCountsOnlyWhilePlaying) {
  StartStage(0, 0);
  gm().PlayTimerStart();
  h->Step(59);  // plus the frame of the start: one second
  auto* t = gm().GetUserTimeData();
  double counted = t->totalPlayTimer;
  // Allows one and a half frames of difference, so the test does not depend on whether the
  // starting frame is counted.
  EXPECT_NEAR(counted, 1.0, 1.5 / 60);
  EXPECT_DOUBLE_EQ(t->dungeonTimeDatas[0].getFullStoneTime, counted);
  EXPECT_DOUBLE_EQ(t->dungeonTimeDatas[0].allClearTime, counted);
  // Time goes to the dungeon being played and to the overall total, not to the other dungeon.
  EXPECT_EQ(t->dungeonTimeDatas[1].allClearTime, 0.0);

  for (PlayStatusType s : {PlayStatusType::GameOver, PlayStatusType::Clear, PlayStatusType::Retry}) {
    gm().SetCurrentPlayStatusType(PlayStatusType::Play);
    gm().PlayTimerStart();
    // Read after the start, since starting the timer may already add a frame. The trace is cleared
    // next, so only the save at the end of the run is counted.
    counted = t->totalPlayTimer;
    trace.clear();
    gm().SetCurrentPlayStatusType(s);
    // Half a second in which a timer still running would add about 30 frames and show clearly.
    h->Step(30);
    EXPECT_DOUBLE_EQ(t->totalPlayTimer, counted) << ToString(s);
    EXPECT_EQ(SavedKeys(), std::vector<std::string>{"UserTimeSaveData"}) << "saved once when the run ends";
  }
}

TEST_F(GameManagerTest, DungeonCountersStopAtAllStonesAndAllClears) {
  StartStage(0, 0);
  // 300 is every stone of 100 stages, so that counter must stand still. 99 clears are one short,
  // so the other must go on.
  Dungeon(0).totalGetStones = 300;
  Dungeon(0).totalClearCount = 99;
  gm().PlayTimerStart();
  h->Step(10);
  auto* t = gm().GetUserTimeData();
  EXPECT_EQ(t->dungeonTimeDatas[0].getFullStoneTime, 0.0);
  EXPECT_GT(t->dungeonTimeDatas[0].allClearTime, 0.0);
  EXPECT_GT(t->totalPlayTimer, 0.0);
}

TEST_F(GameManagerTest, TheTimeRecordIsNotWrittenInTheMiddleOfARun) {
  StartStage(0, 0);
  trace.clear();
  gm().PlayTimerStart();
  h->Step(120);
  // Two seconds of play without a write; the record is saved when the timer stops.
  EXPECT_TRUE(SavedKeys().empty());
  gm().PlayTimerStop();
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"UserTimeSaveData"});
  double stopped = gm().GetUserTimeData()->totalPlayTimer;
  h->Step(10);
  // Compared exactly, since a stopped timer must not add even a single frame.
  EXPECT_EQ(gm().GetUserTimeData()->totalPlayTimer, stopped);
}

TEST_F(GameManagerTest, APlayTimerOfATestPlayReadsTheRecordsItNeeds) {
  gm().SetCurrentDungeonID(0, true);
  // No records were read in this test, so starting the timer has to read them itself. The timer
  // needs the progress record too, because its totals decide which counters still run.
  gm().PlayTimerStart();
  ASSERT_NE(gm().GetUserTimeData(), nullptr);
  ASSERT_NE(gm().GetUserData(), nullptr);
  h->Step(5);
  EXPECT_GT(gm().GetUserTimeData()->totalPlayTimer, 0.0);
}

// ---- rewarded video ------------------------------------------------------------------------------------

TEST_F(GameManagerTest, AFinishedVideoOpensExactlyOneStageAndRestartsTheCoolDown) {
  StartStage(0, 0);
  auto& list = h->Create("StageSelect").AddComponent<RecordingStageSelect>();
  platform.clock->Advance(1000);
  struct Case {
    engine::AdsResult result;
    int before, after;
  };
  // The second case shows the upper end: at 100 there is no further stage to open, but the
  // finished video still restarts the cool-down. Skipped and failed videos change nothing.
  for (Case c : {Case{engine::AdsResult::Finished, 5, 6}, Case{engine::AdsResult::Finished, 100, 100},
                 Case{engine::AdsResult::Skipped, 5, 5}, Case{engine::AdsResult::Failed, 5, 5}}) {
    Dungeon(0).nextStageID = c.before;
    // Copied by value, because a granted reward replaces the time it is compared with.
    auto rewardBefore = *gm().GetRewardTimeData();
    int resetsBefore = list.resets;
    platform.ads->result = c.result;
    // Moves the clock, so that a newly stored time differs from the old one. With a clock at rest,
    // a restarted cool-down could not be told from an untouched one.
    platform.clock->Advance(60);
    gm().SetRewardAdsPlay(&list);
    h->Step(2);
    bool granted = c.result == engine::AdsResult::Finished;
    EXPECT_EQ(Dungeon(0).nextStageID, c.after);
    EXPECT_EQ(*gm().GetRewardTimeData() == rewardBefore, !granted);
    if (granted) {
      EXPECT_EQ(OnDisk("UserDungeonSaveData")["dungeonDatas"][0]["nextStageID"], c.after);
      EXPECT_EQ(*gm().GetRewardTimeData(), platform.clock->Now());
      EXPECT_EQ(OnDisk("RewardTimeSaveData")["value"], platform.clock->Now().ToFileTime());
    }
    EXPECT_EQ(list.resets, resetsBefore + (granted ? 1 : 0));
    // The stage is opened, not cleared. The minimum keeps the index inside the 100 flags when the
    // next stage is 100.
    EXPECT_FALSE(Dungeon(0).stageClears[size_t(std::min(c.after, 99))]);
  }
}

TEST_F(GameManagerTest, NoVideoReadyChangesNothing) {
  StartStage(0, 0);
  platform.ads->ready = false;
  Dungeon(0).nextStageID = 5;
  // The stage list is optional: null means there is nothing to reset.
  gm().SetRewardAdsPlay(nullptr);
  h->Step(3);
  EXPECT_TRUE(platform.ads->shown.empty());
  EXPECT_EQ(Dungeon(0).nextStageID, 5);
}

TEST_F(GameManagerTest, TheRewardGoesToTheDungeonCurrentWhenTheVideoWasAskedFor) {
  StartStage(1, 0);
  Dungeon(1).nextStageID = 8;
  gm().SetRewardAdsPlay(nullptr);
  // The dungeon changes after the request but before the frames in which the video ends, so the
  // reward must have remembered the dungeon it was asked for.
  gm().SetCurrentDungeonID(0, true);
  h->Step(2);
  EXPECT_EQ(Dungeon(1).nextStageID, 9);
  EXPECT_EQ(Dungeon(0).nextStageID, 0);
}

// ---- review request ------------------------------------------------------------------------------------

TEST_F(GameManagerTest, TheReviewIsAskedForOnlyAfterStageFifteenOfTheFirstDungeon) {
  struct Case {
    int dungeon, stage;
    bool asked;
  };
  // Stage ids start at 0, so id 14 is stage fifteen. The neighbours 13 and 15 and the same stage
  // in the other dungeon must not ask.
  for (Case c : {Case{0, 14, true}, Case{1, 14, false}, Case{0, 15, false}, Case{0, 13, false}}) {
    platform.review->requests = 0;
    StartStage(c.dungeon, c.stage);
    Clear(1);
    // The request and the launch run over further frames after the two in Clear.
    h->Step(4);
    EXPECT_EQ(platform.review->requests, c.asked ? 1 : 0) << c.dungeon << "/" << c.stage;
    EXPECT_EQ(gm().GetUserData()->isReview, c.asked);
    gm().GetUserData()->isReview = false;
    // The next round reads the records again, so the flag must be cleared on disk as well, or a
    // review already given would carry over.
    gm().SaveUserData();
  }
}

TEST_F(GameManagerTest, TheReviewIsAskedAfterThePopupAndAgainUntilItGoesThrough) {
  auto& scene = StartStage(0, 14);
  // The request succeeds and only the launch fails. The flag must stay false then, so that the
  // next clear asks again.
  platform.review->launchError = engine::kReviewErrorFailed;
  trace.clear();
  Clear(1);
  h->Step(4);
  EXPECT_EQ(platform.review->launches, 1);
  EXPECT_FALSE(gm().GetUserData()->isReview);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"SetClearPopupOpen"});
  // The player sees the clear popup first; the review dialog must not come before it.
  EXPECT_LT(IndexOf("test.stage", "call", "SetClearPopupOpen"), IndexOf("review", "stage", "request"));

  platform.review->launchError = engine::kReviewOk;
  Clear(1);
  h->Step(4);
  EXPECT_TRUE(gm().GetUserData()->isReview);
  EXPECT_TRUE(OnDisk("UserDungeonSaveData")["isReview"]);

  int requests = platform.review->requests;
  Clear(1);
  h->Step(4);
  // With the flag set, a third clear of the same stage leaves the request count as it was.
  EXPECT_EQ(platform.review->requests, requests) << "never asked again";
}

TEST_F(GameManagerTest, ARefusedReviewRequestIsNotLaunched) {
  StartStage(0, 14);
  platform.review->requestError = engine::kReviewErrorFailed;
  Clear(1);
  h->Step(4);
  EXPECT_EQ(platform.review->requests, 1);
  // The launch depends on the request: when that fails, the routine ends there and the flag stays
  // false.
  EXPECT_EQ(platform.review->launches, 0);
  EXPECT_FALSE(gm().GetUserData()->isReview);
}

// ---- scenes, popups, names, time -------------------------------------------------------------------------

TEST_F(GameManagerTest, TwoTapsOnAStageLoadTheStageSceneOnce) {
  int builds = 0;
  // The builder counts how often the scene is built, which would reveal a second load that
  // IsLoaded cannot show.
  h->engine.scenes().Register(Const::SCENE_STAGE_KEY, [&builds](engine::Scene&) { ++builds; });
  h->engine.scenes().Register(Const::SCENE_MAIN_KEY, [](engine::Scene&) {});
  gm().SetChangeScene(Const::SCENE_STAGE_KEY);
  h->Step(3);
  // Comes 3 frames after the first tap, while that change is still in its 0.2 s wait. The lock
  // refuses it.
  gm().SetChangeScene(Const::SCENE_STAGE_KEY);
  h->Step(20);
  EXPECT_EQ(builds, 1);
  // Loading the stage does not release the lock; it holds until SetIsChangeLock(false) is called,
  // as further down.
  EXPECT_TRUE(gm().GetIsChangeLock());
  // Other screens are never refused and leave the lock alone.
  gm().SetChangeScene(Const::SCENE_MAIN_KEY);
  h->Step(12);
  EXPECT_TRUE(h->engine.scenes().IsLoaded(Const::SCENE_MAIN_KEY));
  EXPECT_TRUE(gm().GetIsChangeLock());
  gm().SetIsChangeLock(false);
  gm().SetChangeScene(Const::SCENE_STAGE_KEY);
  h->Step(20);
  EXPECT_EQ(builds, 2);
}

TEST_F(GameManagerTest, ASceneChangeWaitsAFifthOfASecond) {
  h->engine.scenes().Register(Const::SCENE_MAIN_KEY, [](engine::Scene&) {});
  gm().SetChangeScene(Const::SCENE_MAIN_KEY);
  // 10 frames are about 0.17 s, still inside the wait; with 4 more it is about 0.23 s and the
  // scene is there.
  h->Step(10);
  EXPECT_FALSE(h->engine.scenes().IsLoaded(Const::SCENE_MAIN_KEY));
  h->Step(4);
  EXPECT_TRUE(h->engine.scenes().IsLoaded(Const::SCENE_MAIN_KEY));
}

TEST_F(GameManagerTest, AModalPopupWithAnActionHasTwoButtons) {
  for (auto* name : {Const::POPUP_MODAL_ONE_BUTTON_KEY, Const::POPUP_MODAL_DOUBLE_BUTTON_KEY})
    h->engine.scenes().Register(name, [](engine::Scene&) {});
  // A null action chooses the popup with one button, since there is nothing to confirm.
  gm().StartModalPopup("t", "m", nullptr);
  h->Step(1);
  EXPECT_TRUE(h->engine.scenes().IsLoaded(Const::POPUP_MODAL_ONE_BUTTON_KEY));
  int confirmed = 0;
  gm().StartModalPopup("Title", "Message", [&confirmed] { ++confirmed; });
  h->Step(1);
  EXPECT_TRUE(h->engine.scenes().IsLoaded(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY));
  EXPECT_EQ(gm().GetModalTitleString(), "Title");
  EXPECT_EQ(gm().GetModalMessageString(), "Message");
  // The action is kept until it is fetched and called. Opening the popup must not run it, hence
  // exactly one confirmation.
  gm().GetModalPopupAction()();
  EXPECT_EQ(confirmed, 1);
}

TEST_F(GameManagerTest, DungeonNamesByIndex) {
  EXPECT_EQ(gm().GetDungeonName(2), "얼어붙은 고성");
  EXPECT_EQ(gm().GetDungeonName(0), "지하묘지");
  // Indexes outside 0..2 give an empty name on both sides instead of reading past the list.
  EXPECT_EQ(gm().GetDungeonName(3), "");
  EXPECT_EQ(gm().GetDungeonName(-1), "");
}

TEST_F(GameManagerTest, DeltaTimeIsTheEngineFrameTimeTimesTheGameScale) {
  h->Step(1);
  EXPECT_FLOAT_EQ(gm().GetDeltaTime(), 1.0f / 60);
  gm().SetTimeScale(2);
  // The two scales multiply: the engine frame shrinks to 1/120 s and the game scale doubles it,
  // which gives 1/60 again.
  gm().SetSystemTimeScale(0.5f);
  // The engine applies its scale when a frame starts, so the new value needs one more frame to
  // show.
  h->Step(1);
  EXPECT_FLOAT_EQ(gm().GetDeltaTime(), 1.0f / 60);
}

TEST_F(GameManagerTest, LeavingTestPlayDoesNotSaveTheDungeonChoice) {
  LoadRecords();
  trace.clear();
  gm().SetCurrentDungeonID(1, true);
  EXPECT_TRUE(SavedKeys().empty());
  // The same dungeon again, now with false, so only the flag can account for the save.
  gm().SetCurrentDungeonID(1, false);
  EXPECT_EQ(OnDisk("UserDungeonSaveData")["lastPlayDungeon"], 1);
}

TEST_F(GameManagerTest, TheStatusGoesToTheTrace) {
  StartStage(0, 0);
  trace.clear();
  gm().GameOver();
  auto status = Events("status");
  // One event for one change: the status must not be reported twice on the way to game over.
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0]["value"], "GameOver");
}

TEST_F(GameManagerTest, TheStateDumpNamesFieldsAndEnums) {
  StartStage(0, 5);
  // Passing through text turns the dump into plain JSON and shows that it can be written and
  // parsed again.
  json dump = json::parse(gm().DumpState().dump());
  EXPECT_EQ(dump["currentPlayStatusType"], "Play");
  EXPECT_EQ(dump["currentMagicStoneType"], "Normal");
  EXPECT_EQ(dump["currentStoryType"], "Prologue");
  EXPECT_EQ(dump["currentStageID"], 5);
  EXPECT_EQ(dump["userData"]["dungeonDatas"].size(), 2u);
  EXPECT_TRUE(dump.contains("rewardDate"));
  // The loading scene and the popup's action are kept out of the dump; only plain state belongs in
  // it.
  EXPECT_FALSE(dump.contains("loadingScene"));
  EXPECT_FALSE(dump.contains("modalAction"));
}
