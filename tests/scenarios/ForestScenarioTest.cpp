// The forest's own rule on the real binary, headless: on the first forest
// stage the hero hops onto the needle ground and then jumps straight up off
// it. In the forest a needle grows where it took off and the hero comes down
// on it; the same map played as a catacomb stage grows nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"

using scenario::RunGame;
using scenario::TempDir;

namespace {

struct NeedleCase {
  const char* name;
  const char* dungeon;
  int deaths;        // deaths recorded for the stage
  double heroX;      // where the hero stands at the end
  int jumpsCounted;  // jumps of the attempt still running
};

class ForestNeedleScenario : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(ForestNeedleScenario, AJumpStraightUpOffTheNeedleGroundComesDownOnItsNeedleOnlyInTheForest) {
  const NeedleCase& c = GetParam();
  const auto dir = TempDir(std::string("forest_needle_") + c.name);
  const auto input = dir / "up.input";
  {
    // A flat hop from the start onto the needle ground (landing near x 6),
    // then, standing there, a straight drag down: a jump straight up.
    std::ofstream out(input);
    out << "27 down 220 980\n28 move 138.87 1012.78\n29 move 138.87 1012.78\n30 up 138.87 1012.78\n"
        << "114 down 360 980\n115 move 360 1085\n116 move 360 1085\n117 up 360 1085\n";
  }
  const std::string map = std::string(LEAPSTONE_ASSET_DIR) + "/Prefabs/Dungeon/1/D_1_S_0.tmj";
  auto run = RunGame({"--map", map, "--dungeon", c.dungeon, "--input", input.string(), "--frames", "260",
                      "--save-dir", (dir / "save").string()},
                     dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_TRUE(run.state.is_object()) << run.out;
  // The stage records are written at the first death; none written is none died.
  int deaths = 0;
  const auto& records = run.state["records"];
  if (records.contains("StageRecordSaveData"))
    deaths = records["StageRecordSaveData"]["dungeonRecords"][std::stoi(c.dungeon)]["stageDeaths"][0].get<int>();
  EXPECT_EQ(deaths, c.deaths) << run.state["player"].dump();
  EXPECT_NEAR(run.state["player"]["x"].get<double>(), c.heroX, 0.2);
  EXPECT_EQ(run.state["player"]["isGround"], true);
  EXPECT_EQ(run.state["game"]["currentJumpCount"], c.jumpsCounted);
  EXPECT_EQ(run.state["stage"]["status"], "Play");
}

// In the forest the hero dies on its needle and starts again at the start
// (x 2.5) with no jumps; in the catacombs it stands where it took off.
INSTANTIATE_TEST_SUITE_P(Dungeons, ForestNeedleScenario,
                         ::testing::Values(NeedleCase{"Forest", "1", 1, 2.5, 0},
                                           NeedleCase{"Catacombs", "0", 0, 6.07, 2}),
                         [](const ::testing::TestParamInfo<NeedleCase>& info) { return info.param.name; });

}  // namespace
