// Switches and gates on the real binary, headless: test maps played with
// --map and read back through --dump-state at chosen frames.
#include <gtest/gtest.h>

#include <map>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kEvents = std::string(LEAPSTONE_TEST_DIR) + "/data/events/";

struct Played {
  json state;
  std::string out;
  std::vector<json> sounds;  ///< the trace's sound lines
};

Played PlayMap(const std::string& map, int frames, const std::string& input = "") {
  auto dir = TempDir("events_" + map + "_" + std::to_string(frames));
  std::vector<std::string> args{"--map",      kEvents + map + ".tmj", "--frames", std::to_string(frames),
                                "--save-dir", (dir / "save").string()};
  if (!input.empty()) args.insert(args.end(), {"--input", kEvents + input});
  auto run = RunGame(args, dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return {run.state, run.out, run.Events("sound")};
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

bool Heard(const std::vector<json>& sounds, int id) {
  for (const json& s : sounds)
    if (s.value("id", -1) == id) return true;
  return false;
}

TEST(EventScenarioTest, AnArrowStrikingAnEnterSwitchPressesItAndStopsThereWithoutAHitSound) {
  // The archer shoots at the hero; a switch hung upside down under a low
  // block stands in the arrow's way and is wired to the gate.
  Played run = PlayMap("ArrowSwitch", 120);
  const json archer = Object(run.state, "Archer");
  ASSERT_EQ(archer["arrows"].size(), 3u) << archer.dump();
  const json& arrow = archer["arrows"][0];
  EXPECT_EQ(arrow["isUsed"], true);
  EXPECT_EQ(arrow["isHit"], true);
  EXPECT_NEAR(arrow["x"].get<double>(), 5.5, 0.9) << "it stopped in the switch, not in the hero at 1.5";
  EXPECT_EQ(Object(run.state, "Switch")["isPush"], true);
  EXPECT_EQ(Object(run.state, "Gate")["openPercent"], 1.0);
  EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "Play");
  EXPECT_TRUE(Heard(run.sounds, 11)) << "the shot";
  EXPECT_TRUE(Heard(run.sounds, 14)) << "the switch going down";
  EXPECT_FALSE(Heard(run.sounds, 10)) << "an arrow stopped by a switch makes no hit sound";
}

TEST(EventScenarioTest, AFallenZombieHoldsAStaySwitchDownUntilItRisesAndWalksOff) {
  // The zombie (a kinematic body) presses the switch it walks on, the hero's low jump
  // strikes it there; it lies on the switch, rises eight seconds later and
  // walks on to the right, off the switch.
  struct Sample {
    int frame;
    bool zombieDown;
    bool push;
    double open;
  };
  for (const Sample& s : {Sample{20, false, true, 1.0}, Sample{300, true, true, 1.0}, Sample{480, true, true, 1.0},
                          Sample{700, false, false, 0.0}}) {
    Played run = PlayMap("FallenEnemySwitch", s.frame, "FallenEnemySwitch.jump.input");
    const json zombie = Object(run.state, "Zombie");
    EXPECT_EQ(zombie["isDie"], s.zombieDown) << s.frame;
    EXPECT_EQ(Object(run.state, "Switch")["isPush"], s.push) << s.frame;
    EXPECT_EQ(Object(run.state, "Gate")["openPercent"], s.open) << s.frame;
    EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "Play") << s.frame;
    if (s.frame == 700) {
      EXPECT_GT(zombie["x"].get<double>(), 6.9) << "it walked off the switch";
      EXPECT_TRUE(Heard(run.sounds, 16)) << "the switch coming up";
    }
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

namespace {

TEST(EventScenarioTest, TheDemonstrationStageLoadsEveryEventObjectAndTheSkeletonHoldsTheStaySwitch) {
  // assets/Prefabs/Demo/EventObjects.tmj, left alone: the skeleton of the
  // second room reaches the staying switch at its path's end after about
  // six and a half seconds and holds the far gate open while it stands there.
  auto dir = TempDir("events_demo");
  auto run = RunGame({"--map", std::string(LEAPSTONE_ASSET_DIR) + "/Prefabs/Demo/EventObjects.tmj", "--frames", "420",
                      "--save-dir", (dir / "save").string()},
                     dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "Play");
  std::map<std::string, int> kinds;
  for (const json& o : run.state["objects"]) ++kinds[o.value("class", "")];
  EXPECT_EQ(kinds["DungeonEventSwitch"], 2);
  EXPECT_EQ(kinds["DungeonWallGate"], 2);
  EXPECT_EQ(kinds["DungeonGroundTrap"], 1);
  EXPECT_EQ(kinds["MagicStone"], 3);
  EXPECT_EQ(Object(run.state, "SwitchA")["isPush"], false);
  EXPECT_EQ(Object(run.state, "GateA")["openPercent"], 0.0);
  EXPECT_EQ(Object(run.state, "StaySwitch")["isPush"], true);
  EXPECT_EQ(Object(run.state, "GateB")["openPercent"], 1.0);
  const double trapX = Object(run.state, "RangeTrap")["x"].get<double>();
  EXPECT_TRUE(trapX == 33 || trapX == 35.5 || trapX == 38 || trapX == 40.5 || trapX == 43) << trapX;
}

}  // namespace
