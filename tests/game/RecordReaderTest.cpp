// Saved records: JSON written in declared order, and stored texts read over
// constructed records (missing members keep defaults, unknown members are
// dropped, arrays are replaced whole, a member of the wrong type is logged).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "game/core/JsonDateTime.h"
#include "game/core/MiniMapData.h"
#include "game/core/RecordReader.h"
#include "game/core/SetupData.h"
#include "game/core/UserData.h"
#include "game/core/UserTimeData.h"

using game::RecordReader;
using nlohmann::json;

namespace {

std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
  std::vector<std::string> k;
  for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
  return k;
}

}  // namespace

TEST(RecordReaderTest, RecordsWriteTheirMembersInDeclaredOrder) {
  game::UserData u;
  u.dungeonDatas.emplace_back(0, 0);
  game::UserTimeData t;
  t.dungeonTimeDatas.emplace_back();
  using V = std::vector<std::string>;
  EXPECT_EQ(Keys(u.ToJson()), (V{"isSeePrologue", "isReview", "dungeonDatas", "lastPlayDungeon"}));
  EXPECT_EQ(Keys(u.ToJson()["dungeonDatas"][0]), (V{"dungeonID", "isOpened", "nextStageID", "totalClearCount",
                                                     "stageStones", "stageClears", "totalGetStones"}));
  EXPECT_EQ(Keys(t.ToJson()), (V{"dungeonTimeDatas", "totalPlayTimer", "retryCount"}));
  EXPECT_EQ(Keys(t.ToJson()["dungeonTimeDatas"][0]), (V{"getFullStoneTime", "allClearTime"}));
  EXPECT_EQ(Keys(game::SetupData(true, true).ToJson()), (V{"isSound", "isVibration"}));
  EXPECT_EQ(Keys(game::MiniMapData(1, 1).ToJson()), (V{"x", "y", "isOn"}));
  EXPECT_EQ(Keys(game::JsonDateTime().ToJson()), (V{"value"}));
}

TEST(RecordReaderTest, ConstructedDefaultsOfANewGame) {
  game::DungeonData d0(0, 0), d1(1, 0);
  EXPECT_TRUE(d0.isOpened);
  EXPECT_FALSE(d1.isOpened);
  EXPECT_EQ(d1.dungeonID, 1);
  EXPECT_EQ(d1.nextStageID, 0);
  EXPECT_EQ(d1.stageStones, std::vector<int>(100, 0));
  EXPECT_EQ(d1.stageClears, std::vector<bool>(100, false));
  game::MiniMapData m(1, 1);
  EXPECT_EQ(m.x, 1);
  EXPECT_EQ(m.y, 1);
  EXPECT_FALSE(m.isOn);
}

TEST(RecordReaderTest, MissingMembersKeepTheConstructedValues) {
  game::SetupData s(true, true);
  s.ReadOver(json::parse(R"({"isSound": false})"), RecordReader("SetupSaveData"));
  EXPECT_FALSE(s.isSound);
  EXPECT_TRUE(s.isVibration);

  game::MiniMapData m(1, 1);
  m.ReadOver(json::parse(R"({"isOn": true})"), RecordReader("MiniMapSaveData"));
  EXPECT_EQ(m.x, 1);
  EXPECT_EQ(m.y, 1);
  EXPECT_TRUE(m.isOn);

  game::UserData u;
  u.ReadOver(json::parse(R"({"dungeonDatas": [{"nextStageID": 7}]})"), RecordReader("UserDungeonSaveData"));
  ASSERT_EQ(u.dungeonDatas.size(), 1u);
  EXPECT_EQ(u.dungeonDatas[0].nextStageID, 7);
  EXPECT_TRUE(u.dungeonDatas[0].isOpened);  // element 0 is read over DungeonData(0, 0)
  EXPECT_EQ(u.dungeonDatas[0].stageStones.size(), 100u);
  EXPECT_FALSE(u.isSeePrologue);
}

TEST(RecordReaderTest, UnknownMembersAreDroppedAtTheNextWrite) {
  game::UserTimeData t;
  t.ReadOver(json::parse(R"({"retryCount": 4, "bestCombo": 99, "dungeonTimeDatas": [{"allClearTime": 2.5, "x": 1}]})"),
             RecordReader("UserTimeSaveData"));
  auto out = t.ToJson();
  EXPECT_EQ(out["retryCount"], 4);
  EXPECT_FALSE(out.contains("bestCombo"));
  EXPECT_FALSE(out["dungeonTimeDatas"][0].contains("x"));
  EXPECT_DOUBLE_EQ(t.dungeonTimeDatas[0].allClearTime, 2.5);
}

TEST(RecordReaderTest, ArraysAreReplacedWholeWhateverTheirLength) {
  game::DungeonData d(0, 0);
  d.ReadOver(json::parse(R"({"stageStones": [3, 2], "stageClears": [true]})"), RecordReader("k"));
  EXPECT_EQ(d.stageStones, (std::vector<int>{3, 2}));
  EXPECT_EQ(d.stageClears, (std::vector<bool>{true}));

  game::UserData u;
  u.dungeonDatas = {game::DungeonData(0, 0), game::DungeonData(1, 0), game::DungeonData(2, 0)};
  u.ReadOver(json::parse(R"({"dungeonDatas": [{"dungeonID": 0}]})"), RecordReader("k"));
  EXPECT_EQ(u.dungeonDatas.size(), 1u);
}

TEST(RecordReaderTest, AMemberOfTheWrongTypeKeepsItsDefaultWithOneLogLine) {
  test::LogCapture log;
  game::DungeonData d(0, 0);
  d.ReadOver(json::parse(R"({"nextStageID": "five", "stageStones": [1, "x"], "totalGetStones": 12})"),
             RecordReader("UserDungeonSaveData"));
  EXPECT_EQ(d.nextStageID, 0);
  EXPECT_EQ(d.stageStones, std::vector<int>(100, 0));
  EXPECT_EQ(d.totalGetStones, 12);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains("UserDungeonSaveData"));
  EXPECT_TRUE(log.Contains("nextStageID"));
  EXPECT_TRUE(log.Contains("stageStones"));
}

TEST(RecordReaderTest, IntegersWrittenAsWholeFloatsStillRead) {
  game::MiniMapData m(1, 1);
  m.ReadOver(json::parse(R"({"x": 0.0, "y": 0.5})"), RecordReader("MiniMapSaveData"));
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 1);  // 0.5 is not an integer: kept
}

TEST(RecordReaderTest, FileTimeRoundTripsADateTime) {
  auto t = engine::DateTime::ParseIso8601("2024-03-05T10:20:30Z");
  ASSERT_TRUE(t);
  game::JsonDateTime stored(*t);
  EXPECT_EQ(stored.value, t->ToFileTime());
  game::JsonDateTime read;
  read.ReadOver(json::parse(stored.ToJson().dump()), RecordReader("RewardTimeSaveData"));
  EXPECT_EQ(read.ToLocalDateTime(), *t);
  EXPECT_EQ(read.ToLocalDateTime().kind(), engine::DateTime::Kind::Local);
}
