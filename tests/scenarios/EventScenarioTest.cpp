// Switches and gates on the real binary, headless: test maps played with
// --map and read back through --dump-state at chosen frames.
#include <gtest/gtest.h>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kEvents = std::string(LEAPSTONE_TEST_DIR) + "/data/events/";

struct Played {
  json state;
  std::string out;
};

Played PlayMap(const std::string& map, int frames, const std::string& input = "") {
  auto dir = TempDir("events_" + map + "_" + std::to_string(frames));
  std::vector<std::string> args{"--map",      kEvents + map + ".tmj", "--frames", std::to_string(frames),
                                "--save-dir", (dir / "save").string()};
  if (!input.empty()) args.insert(args.end(), {"--input", kEvents + input});
  auto run = RunGame(args, dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return {run.state, run.out};
}

json Object(const json& state, const std::string& name) {
  for (const json& o : state.value("objects", json::array()))
    if (o.value("name", "") == name) return o;
  ADD_FAILURE() << "no object '" << name << "' in " << state.dump();
  return json::object();
}

TEST(EventScenarioTest, TheHeroLandingOnAnEnterSwitchOpensTheWiredGate) {
  json state = PlayMap("EventSwitch", 60).state;
  EXPECT_EQ(Object(state, "Switch")["isPush"], true);
  EXPECT_EQ(Object(state, "Gate")["openPercent"], 1.0);
  EXPECT_EQ(state["game"]["currentPlayStatusType"], "Play");
}

TEST(EventScenarioTest, AStaySwitchHoldsTheGateOpenOnlyWhileTheHeroStandsOnIt) {
  // The hero stands on the switch, jumps straight up at frame 60 (off the switch
  // from about frame 75 to 125) and comes down on it again.
  struct Sample {
    int frame;
    bool push;
    double open;
  };
  for (const Sample& s : {Sample{55, true, 1.0}, Sample{100, false, 0.0}, Sample{160, true, 1.0}}) {
    json state = PlayMap("StaySwitch", s.frame, "StaySwitch.jump.input").state;
    EXPECT_EQ(Object(state, "Switch")["isPush"], s.push) << s.frame;
    EXPECT_EQ(Object(state, "Gate")["openPercent"], s.open) << s.frame;
  }
}

TEST(EventScenarioTest, ABrokenWiringIsRefusedWithOneLineEachAndTheRestOfTheStagePlays) {
  Played run = PlayMap("BrokenWiring", 60);
  EXPECT_NE(run.out.find("enterEventOps[1]': unknown operation 'EventGateFly'"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("BrokenWiring"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("object id 999"), std::string::npos) << run.out;
  EXPECT_EQ(Object(run.state, "Gate")["openPercent"], 1.0) << "the good action still runs";
  EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "Play");
}

TEST(EventScenarioTest, AGroundTrapUnderTheHeroFiresAndSpringsHalfASecondLaterAndKills) {
  // StartTrap (delayTime 0.5) lies under the hero's start; RangeTrap waits on its guide from x 2 to 10.
  json before = PlayMap("GroundTrap", 20).state;
  EXPECT_EQ(Object(before, "StartTrap")["isPush"], true);
  EXPECT_EQ(Object(before, "StartTrap")["isSpring"], false);
  EXPECT_EQ(before["game"]["currentPlayStatusType"], "Play");
  const double x = Object(before, "RangeTrap")["x"].get<double>();
  EXPECT_TRUE(x == 3 || x == 4.5 || x == 6 || x == 7.5 || x == 9) << x;
  json after = PlayMap("GroundTrap", 60).state;
  EXPECT_EQ(Object(after, "StartTrap")["isSpring"], true);
  EXPECT_EQ(after["game"]["currentPlayStatusType"], "GameOver");
}

TEST(EventScenarioTest, TheSparksOfADeadlyEmitterOverTheHeroKillIt) {
  EXPECT_EQ(PlayMap("FireAndSparks", 30).state["game"]["currentPlayStatusType"], "Play");
  EXPECT_NE(PlayMap("FireAndSparks", 150).state["game"]["currentPlayStatusType"], "Play");
}

}  // namespace
