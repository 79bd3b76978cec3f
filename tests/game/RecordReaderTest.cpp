// Saved records: JSON written in declared order, and stored texts read over
// constructed records (missing members keep defaults, unknown members are
// dropped, arrays are replaced whole, a member of the wrong type is logged).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "game/core/DungeonData.h"
#include "game/core/JsonDateTime.h"
#include "game/core/MiniMapData.h"
#include "game/core/RecordReader.h"
#include "game/core/SetupData.h"
#include "game/core/UserData.h"
#include "game/core/UserTimeData.h"

using game::RecordReader;
using nlohmann::json;

namespace {

// The tests take a record built in code, pass parsed JSON text and a RecordReader named after the
// stored key to its ReadOver, and then look at the fields or at what ToJson writes back. Log lines
// are caught by a LogCapture where their number matters, so a test tells a silent default from a
// reported repair. The clamp cases share one path: ReadAndWrite picks the record type from the
// key, and the result is looked up by JSON pointer. Key order can be checked because ToJson gives
// an ordered_json, which keeps insertion order where a plain json object would sort its keys.
std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
  std::vector<std::string> k;
  for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
  return k;
}

}  // namespace

TEST(RecordReaderTest, RecordsWriteTheirMembersInDeclaredOrder) {
  game::UserData u;
  // One element is added to each list so that index 0 below names a real record whose keys can be
  // listed.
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

// Only the dungeon with ID 0 starts open. Both stage arrays start at their full length of 100, and
// the tests of short stored arrays below lean on that length.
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

// Each stored text names a single member with a value that differs from the constructed one, so a
// reader that ignored the text and a reader that reset the rest would both fail.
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
  // The size is asserted, not just expected, because the next lines index element 0.
  ASSERT_EQ(u.dungeonDatas.size(), 1u);
  EXPECT_EQ(u.dungeonDatas[0].nextStageID, 7);
  EXPECT_TRUE(u.dungeonDatas[0].isOpened);  // element 0 is read over DungeonData(0, 0)
  EXPECT_EQ(u.dungeonDatas[0].stageStones.size(), 100u);
  EXPECT_FALSE(u.isSeePrologue);
}

// A record keeps nothing of a member it doesn't declare, at the top level or inside a list
// element, so a value stored under an unknown name is lost once the record is saved again.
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

TEST(RecordReaderTest, ArraysAreReplacedWholeThenCompletedToTheStageCount) {
  test::LogCapture log;
  game::DungeonData d(0, 0);
  // This marks the constructed array beyond the two stored entries. If reading merged entry by
  // entry, the 3 at index 50 would survive and the comparison with the expected array would fail.
  d.stageStones[50] = 3;
  d.ReadOver(json::parse(R"({"stageStones": [3, 2], "stageClears": [true]})"), RecordReader("k"));
  std::vector<int> stones(100, 0);
  stones[0] = 3;
  stones[1] = 2;
  EXPECT_EQ(d.stageStones, stones) << "the stored array replaced the constructed one, then was padded";
  std::vector<bool> clears(100, false);
  clears[0] = true;
  EXPECT_EQ(d.stageClears, clears);
  // Two arrays were too short, with 2 and 1 entries, yet the padding is told in one line for the
  // record.
  EXPECT_EQ(log.lines.size(), 1u);

  game::DungeonData longer(0, 0);
  // Completion only fills up to 100 entries and never cuts, so all 120 stay.
  longer.ReadOver(json{{"stageClears", std::vector<bool>(120, true)}}, RecordReader("k"));
  EXPECT_EQ(longer.stageClears.size(), 120u) << "entries beyond the stage count remain";

  game::UserData u;
  // The same replacement holds for a list of records: three dungeons in memory become the one that
  // was stored.
  u.dungeonDatas = {game::DungeonData(0, 0), game::DungeonData(1, 0), game::DungeonData(2, 0)};
  u.ReadOver(json::parse(R"({"dungeonDatas": [{"dungeonID": 0}]})"), RecordReader("k"));
  EXPECT_EQ(u.dungeonDatas.size(), 1u);
}

// A bad member doesn't stop the read: totalGetStones comes after the two bad ones and still
// arrives. One bad element rejects its whole array, so the valid 1 before "x" isn't kept either.
// The array then still has its 100 entries, no padding line is logged, and the count is exactly
// two.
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
  // Both coordinates start at 1, so the 0 in x can only come from the text.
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
  // The value goes through dump and parse, so this covers the number as text and not just a copy
  // in memory.
  read.ReadOver(json::parse(stored.ToJson().dump()), RecordReader("RewardTimeSaveData"));
  EXPECT_EQ(read.ToLocalDateTime(), *t);
  EXPECT_EQ(read.ToLocalDateTime().kind(), engine::DateTime::Kind::Local);
}

// Every number read from a record is brought into its meaningful range, with
// one log line naming the record and the member.
struct ClampCase {
  // Used as the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* key;      ///< which record the text is read as
  const char* stored;   ///< the stored text
  const char* pointer;  ///< the member read (a JSON pointer into the record written back)
  json expected;
};

class RecordClampTest : public ::testing::TestWithParam<ClampCase> {};

// Reads the text over a new record of the type that belongs to the key and gives back what would
// be saved. A key that matches no branch is read as a JsonDateTime, so a case for another record
// needs its own branch here.
nlohmann::ordered_json ReadAndWrite(const std::string& key, const json& stored) {
  RecordReader reader(key);
  if (key == "UserDungeonSaveData") {
    game::UserData u;
    u.ReadOver(stored, reader);
    return u.ToJson();
  }
  if (key == "UserTimeSaveData") {
    game::UserTimeData t;
    t.ReadOver(stored, reader);
    return t.ToJson();
  }
  if (key == "MiniMapSaveData") {
    game::MiniMapData m(1, 1);
    m.ReadOver(stored, reader);
    return m.ToJson();
  }
  game::JsonDateTime d;
  d.ReadOver(stored, reader);
  return d.ToJson();
}

TEST_P(RecordClampTest, IsReadIntoItsRangeWithOneLogLine) {
  const ClampCase& c = GetParam();
  test::LogCapture log;
  auto out = ReadAndWrite(c.key, json::parse(c.stored));
  // The output is turned into a plain json to compare with the expected value. Numbers compare by
  // value, so 0 and 0.0 are equal.
  EXPECT_EQ(json(out).at(json::json_pointer(c.pointer)), c.expected);
  // The member is the last name in the pointer that is not an index.
  std::string member, path = c.pointer;
  // For "/dungeonDatas/0/stageStones/1" the first pass yields "1", an index, and cuts the path to
  // "/dungeonDatas/0/stageStones"; the second yields "stageStones" and stops.
  for (size_t at = path.rfind('/'); !path.empty(); path.resize(at), at = path.rfind('/')) {
    member = path.substr(at + 1);
    if (!std::isdigit(static_cast<unsigned char>(member[0]))) break;
  }
  // Only lines with the quoted member and the record's key count, so padding lines for other
  // members don't disturb the result. The quotes matter for a name as short as 'x'.
  long lines = std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
    return l.find("'" + member + "'") != std::string::npos && l.find(c.key) != std::string::npos;
  });
  EXPECT_EQ(lines, 1) << member;
}

// Stones are held to 0..3 per stage and to 300 in total, which is 3 for each of 100 stages. The
// overflow case has three bad entries in one array and still expects a single line, as the report
// is per member and not per entry.
INSTANTIATE_TEST_SUITE_P(
    RecordReaderTest, RecordClampTest,
    ::testing::Values(
        ClampCase{"NextStageAtTheIntegerEnd", "UserDungeonSaveData", R"({"dungeonDatas":[{"nextStageID":2147483647}]})",
                  "/dungeonDatas/0/nextStageID", 100},
        ClampCase{"NegativeNextStage", "UserDungeonSaveData", R"({"dungeonDatas":[{"nextStageID":-1}]})",
                  "/dungeonDatas/0/nextStageID", 0},
        ClampCase{"StonesThatOverflowTheirSum", "UserDungeonSaveData",
                  R"({"dungeonDatas":[{"stageStones":[2147483647,2147483647,-3,2]}]})", "/dungeonDatas/0/stageStones/0",
                  3},
        ClampCase{"NegativeStones", "UserDungeonSaveData", R"({"dungeonDatas":[{"stageStones":[1,-3]}]})",
                  "/dungeonDatas/0/stageStones/1", 0},
        ClampCase{"TotalStonesAboveThreeHundred", "UserDungeonSaveData",
                  R"({"dungeonDatas":[{"totalGetStones":100000}]})", "/dungeonDatas/0/totalGetStones", 300},
        ClampCase{"ClearCountAboveTheStages", "UserDungeonSaveData", R"({"dungeonDatas":[{"totalClearCount":101}]})",
                  "/dungeonDatas/0/totalClearCount", 100},
        ClampCase{"DungeonIdBeyondTheLast", "UserDungeonSaveData", R"({"dungeonDatas":[{"dungeonID":5}]})",
                  "/dungeonDatas/0/dungeonID", 1},
        ClampCase{"LastPlayedDungeonBeyondTheLast", "UserDungeonSaveData", R"({"lastPlayDungeon":2147483647})",
                  "/lastPlayDungeon", 1},
        ClampCase{"PlayTimerAboveItsHold", "UserTimeSaveData", R"({"totalPlayTimer":1e300})", "/totalPlayTimer",
                  10368000.0},
        ClampCase{"NegativeDungeonTime", "UserTimeSaveData", R"({"dungeonTimeDatas":[{"allClearTime":-5.5}]})",
                  "/dungeonTimeDatas/0/allClearTime", 0.0},
        ClampCase{"NegativeRetries", "UserTimeSaveData", R"({"retryCount":-7})", "/retryCount", 0},
        ClampCase{"MiniMapBeyondTheRightEdge", "MiniMapSaveData", R"({"x":7})", "/x", 1},
        ClampCase{"RewardTimeAtTheIntegerStart", "RewardTimeSaveData", R"({"value":-9223372036854775808})", "/value",
                  0},
        ClampCase{"RewardTimeAtTheIntegerEnd", "RewardTimeSaveData", R"({"value":9223372036854775807})", "/value",
                  json(game::JsonDateTime::kSpan.hi)}),
    [](const ::testing::TestParamInfo<ClampCase>& i) { return std::string(i.param.name); });

// The upper ends belong to the ranges: nextStageID may be 100 although the stage arrays end at
// index 99. Padding is logged but isn't counted in repairs().
TEST(RecordReaderTest, ValuesInsideTheirRangesAreReadAsTheyAre) {
  test::LogCapture log;
  game::DungeonData d(0, 0);
  RecordReader reader("UserDungeonSaveData");
  d.ReadOver(json::parse(R"({"dungeonID":1,"nextStageID":100,"stageStones":[0,1,2,3],"totalGetStones":300})"), reader);
  EXPECT_EQ(d.nextStageID, 100);
  EXPECT_EQ(d.totalGetStones, 300);
  EXPECT_EQ(reader.repairs(), 0);
  EXPECT_EQ(log.lines.size(), 1u) << "only the padding of the short arrays is told";
}
