// Enemies on the real binary, headless, from Tiled maps: the hero's jump
// attack against a skeleton, a zombie that comes back and a ghost that fire
// alone can harm; the state dump reads each enemy's state.
#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

// Each test appends a bare map file name to this, so the trailing slash has to stay.
const std::string kEnemies = std::string(LEAPSTONE_TEST_DIR) + "/data/enemies/";

// Returns a pointer into the caller's state, not a copy: the json must be kept in a local that
// outlives every use of the result. Null means there is no "objects" list or no object of that
// name; if two share a name, the first is found.
const json* FindObject(const json& state, const std::string& name) {
  if (!state.contains("objects")) return nullptr;
  for (const json& o : state["objects"])
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

// A low jump to the right at 25 degrees, power 8, half a second in: it meets
// whatever stands 4.5 tiles ahead of the start at body height.
void WriteLowJump(const std::filesystem::path& file) {
  // The drag runs opposite to the jump: 127 pixels left and 59 down, atan(59/127) being about 25
  // degrees, sends the hero right and up. The jump starts with the release at frame 33.
  std::ofstream(file) << "30 down 360 980\n31 move 233 1039\n32 move 233 1039\n33 up 233 1039\n";
}

// Each call is a new game from frame 0, not a continuation of an earlier one. The tag names the
// run's folder, so two runs of one map need different tags to keep their saves apart.
json Play(const std::string& map, const std::string& tag, int frames) {
  auto dir = TempDir("enemy_" + tag);
  WriteLowJump(dir / "jump.input");
  auto run = RunGame({"--map", kEnemies + map, "--input", (dir / "jump.input").string(), "--frames",
                      std::to_string(frames), "--save-dir", (dir / "save").string()},
                     dir);
  // EXPECT and not ASSERT, since gtest's ASSERT macros can only be used in functions that return
  // void.
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return run.state;
}

TEST(EnemyScenarioTest, AJumpAttackKillsASkeleton) {
  json state = Play("JumpAttackSkeleton.tmj", "skeleton", 90);
  const json* skeleton = FindObject(state, "Skeleton");
  ASSERT_NE(skeleton, nullptr) << state.dump();
  EXPECT_EQ((*skeleton)["isDie"], true);
  EXPECT_EQ((*skeleton)["facing"], "Left");
  EXPECT_EQ(state["game"]["currentPlayStatusType"], "Play") << "the hero flew on through the fallen skeleton";
}

TEST(EnemyScenarioTest, AZombieKilledByAJumpAttackIsAliveAgainEightSecondsLater) {
  // Frame 300 is under eight seconds (480 frames) after the release at 33, so the zombie must
  // still lie; frame 600 is past them for a zombie struck before frame 120.
  const json lying = Play("JumpAttackZombie.tmj", "zombie_lying", 60 * 5);
  const json* zombie = FindObject(lying, "Zombie");
  ASSERT_NE(zombie, nullptr) << lying.dump();
  EXPECT_EQ((*zombie)["isDie"], true);
  EXPECT_EQ((*zombie)["enemyStatus"], "Die");
  const json risen = Play("JumpAttackZombie.tmj", "zombie_risen", 60 * 10);
  // The pointer is looked up again because the old one belongs to the other run's state.
  zombie = FindObject(risen, "Zombie");
  ASSERT_NE(zombie, nullptr);
  EXPECT_EQ((*zombie)["isDie"], false);
  EXPECT_EQ((*zombie)["enemyStatus"], "Stay");
}

TEST(EnemyScenarioTest, AGhostSurvivesAJumpAttackAndTheHeroFlyingIntoItDies) {
  json state = Play("JumpAttackGhost.tmj", "ghost", 90);
  const json* ghost = FindObject(state, "Ghost");
  ASSERT_NE(ghost, nullptr) << state.dump();
  EXPECT_EQ((*ghost)["isDie"], false);
  // Passes on any status other than "Play", so it doesn't pin which one follows the death.
  EXPECT_NE(state["game"]["currentPlayStatusType"], "Play");
}

TEST(EnemyScenarioTest, TheDemonstrationStagesPlayWithEveryEnemyListed) {
  for (const char* map : {"EnemyDemo0.tmj", "EnemyDemo1.tmj"}) {
    auto dir = TempDir(std::string("enemy_demo_") + map);
    auto run = RunGame({"--map", kEnemies + map, "--frames", "120", "--save-dir", (dir / "save").string()}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    int enemies = 0;
    for (const json& o : run.state["objects"])
      if (o.contains("enemyStatus")) {
        ++enemies;
        EXPECT_EQ(o["isDie"], false) << o.dump();
        for (const char* key : {"isJumping", "previousMoveStep", "currentMoveStep", "facing"})
          EXPECT_TRUE(o.contains(key)) << key;
      }
    // Without this floor, a map that listed no enemies would pass the loop above unchecked.
    EXPECT_GE(enemies, 5) << map;
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  }
}

}  // namespace

namespace {

TEST(EnemyScenarioTest, AnArchersArrowKillsTheHeroStandingInItsRay) {
  auto dir = TempDir("enemy_archer");
  auto run = RunGame(
      {"--map", kEnemies + "SkeletonArcher.tmj", "--frames", "110", "--save-dir", (dir / "save").string()}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "GameOver");
  const json* archer = FindObject(run.state, "SkeletonArcher");
  ASSERT_NE(archer, nullptr);
  EXPECT_EQ((*archer)["enemyStatus"], "AttackDelay");
  // Must stop the test on failure, as the lines below index into the list.
  ASSERT_EQ((*archer)["arrows"].size(), 3u);
  EXPECT_EQ((*archer)["arrows"][0]["isUsed"], true);
  EXPECT_EQ((*archer)["arrows"][0]["isHit"], true);
  EXPECT_LT((*archer)["arrows"][0]["x"].get<double>(), 3.0) << "it stuck in the hero at the far end";
  // Together with the first arrow being used, this shows that just one shot was fired by frame
  // 110.
  EXPECT_EQ((*archer)["arrows"][1]["isUsed"], false);
  // The second archer faces a wall three tiles away: its ray ends there.
  const json* walled = FindObject(run.state, "ArcherByTheWall");
  ASSERT_NE(walled, nullptr);
  EXPECT_NEAR((*walled)["eyesightSize"].get<double>(), 2.0, 0.05);
}

}  // namespace
