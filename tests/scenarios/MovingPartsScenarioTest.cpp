// The stage's moving parts on the real binary, headless: test maps played
// with --map and read back through --dump-state at chosen frames.
#include <gtest/gtest.h>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kMoving = std::string(LEAPSTONE_TEST_DIR) + "/data/moving/";

/// The state after `frames` frames of the map, with an input script of tests/data/moving when named.
json StateAt(const std::string& map, int frames, const std::string& dungeon = "0", const std::string& input = "") {
  auto dir = TempDir("moving_" + map + "_" + std::to_string(frames));
  std::vector<std::string> args{"--map",    kMoving + map + ".tmj", "--dungeon",  dungeon,
                                "--frames", std::to_string(frames), "--save-dir", (dir / "save").string()};
  if (!input.empty()) args.insert(args.end(), {"--input", kMoving + input});
  auto run = RunGame(args, dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return run.state;
}

json Object(const json& state, const std::string& name) {
  for (const json& o : state.value("objects", json::array()))
    if (o.value("name", "") == name) return o;
  ADD_FAILURE() << "no object '" << name << "' in " << state.dump();
  return json::object();
}

TEST(MovingPartsScenarioTest, AHeroStandingOnAMovingPlatformIsCarriedAcrossALegAndItsRest) {
  // The hero drops onto the platform at the start; the leg to point 1 ends
  // after 3 s (frame ~180), the rest lasts until frame ~240.
  struct Sample {
    int frame;
    bool resting;
  };
  double offset = 0;
  bool first = true;
  for (const Sample& s : {Sample{60, false}, Sample{150, false}, Sample{200, true}, Sample{235, true}}) {
    json state = StateAt("MovingFlat", s.frame);
    const json flat = Object(state, "Flat");
    const json& hero = state["player"];
    EXPECT_EQ(flat["isRiding"], true) << s.frame;
    EXPECT_EQ(flat["isDelayTime"], s.resting) << s.frame;
    EXPECT_EQ(hero["isGround"], true) << s.frame;
    EXPECT_NEAR(hero["y"].get<double>(), flat["y"].get<double>() + 0.25, 0.02)
        << "feet on the top face, frame " << s.frame;
    const double dx = hero["x"].get<double>() - flat["x"].get<double>();
    if (first) offset = dx;
    first = false;
    EXPECT_NEAR(dx, offset, 0.01) << "the hero's x follows the platform's, frame " << s.frame;
  }
}

TEST(MovingPartsScenarioTest, RotatingPartsStandAtTheirAnglesAtChosenFrames) {
  // RightNeedles: 90 degrees a second clockwise, 4 s rests; AxeRight: 45
  // degrees a second clockwise; StartRest: 4 s of rest, then 45 degrees a
  // second counter-clockwise. Turns and rests begin on whole frames, hence
  // a few degrees of lag by the later samples.
  struct Sample {
    int frame;
    double platform, axe, startRest;
    bool resting;
  };
  for (const Sample& s :
       {Sample{60, -90, -45, 0, false}, Sample{230, -180, -172.5, 0, true}, Sample{420, -270, 45, 135, false}}) {
    json state = StateAt("RotateFlat", s.frame);
    const json flat = Object(state, "RightNeedles");
    EXPECT_NEAR(flat["rotateZ"].get<double>(), s.platform, 8) << s.frame;
    EXPECT_EQ(flat["isDelayTime"], s.resting) << s.frame;
    EXPECT_NEAR(Object(state, "AxeRight")["rotateZ"].get<double>(), s.axe, 1) << s.frame;
    EXPECT_NEAR(Object(state, "StartRest")["rotateZ"].get<double>(), s.startRest, 4) << s.frame;
  }
}

TEST(MovingPartsScenarioTest, GrowingColumnsStandAtTheirHeightsAtChosenFrames) {
  // ColumnUp: 6 high at most, from 3 rising at 3 a second, 2 s rests.
  // ColumnDown: 3 high at most, from 0 sinking: rests 2 s, then rises.
  struct Sample {
    int frame;
    double up, down;
  };
  for (const Sample& s : {Sample{2, 3, 0}, Sample{90, 6, 0}, Sample{150, 6, 1.5}, Sample{210, 4.5, 3}}) {
    json state = StateAt("GrowFlat", s.frame);
    EXPECT_NEAR(Object(state, "ColumnUp")["height"].get<double>(), s.up, 0.2) << s.frame;
    EXPECT_NEAR(Object(state, "ColumnDown")["height"].get<double>(), s.down, 0.2) << s.frame;
  }
}

TEST(MovingPartsScenarioTest, ABreakingPlatformCracksUnderTheHeroAndBreaksOnTheNextLanding) {
  // The hero lands at once and stands; it jumps straight up at frame 60 and
  // comes down on the platform again.
  struct Sample {
    int frame;
    int hitCount;
    bool solid, heroAbove;
  };
  for (const Sample& s : {Sample{55, 1, true, true}, Sample{100, 1, true, true}, Sample{200, 2, false, false}}) {
    json state = StateAt("BrokenFlat", s.frame, "0", "BrokenFlat.jump.input");
    const json flat = Object(state, "Breaking");
    EXPECT_EQ(flat["hitCount"], s.hitCount) << s.frame;
    EXPECT_EQ(flat["isSolid"], s.solid) << s.frame;
    EXPECT_GE(flat["brokenTimer"].get<double>(), 0.1 - 1e-6) << s.frame;
    EXPECT_EQ(state["player"]["y"].get<double>() > flat["y"].get<double>(), s.heroAbove) << s.frame;
  }
}

}  // namespace
