// A stage played as the player meets it: the real binary, headless, on the
// test stage (tests/data/stages/StageTest.tmj, put in place of every stage),
// driven by scripted input; checked through the state dump, the trace, the
// exit status and a screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "RunGame.h"
#include "Screenshot.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kStages = std::string(LEAPSTONE_TEST_DIR) + "/data/stages/";

/// Puts the test stage in place of every stage for the runs of one test.
class StageScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LEAPSTONE_EXTRA_RESOURCES", (std::string(LEAPSTONE_TEST_DIR) + "/data").c_str(), 1);
    ::setenv("LEAPSTONE_STAGE_MAP", "stages/StageTest", 1);
  }
  void TearDown() override {
    ::unsetenv("LEAPSTONE_EXTRA_RESOURCES");
    ::unsetenv("LEAPSTONE_STAGE_MAP");
  }
  /// Test play of stage 0 of dungeon 0 for `frames` frames with an input script.
  scenario::GameRun Play(const std::filesystem::path& work, const std::string& input, int frames) {
    return RunGame({"--stage", "0", "0", "--input", kStages + input, "--frames", std::to_string(frames), "--save-dir",
                    (work / "save").string()},
                   work);
  }
};

/// An RGBA picture read from a PNG.
struct Picture : scenario::Screenshot {
  bool WhiteAt(int x, int y, int min) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return p[0] >= min && p[1] >= min && p[2] >= min;
  }
  /// Near-white pixels on a ring of radii r0..r1 around (cx, cy).
  int WhiteOnRing(int cx, int cy, int r0, int r1) const {
    int n = 0;
    for (int y = cy - r1; y <= cy + r1; ++y)
      for (int x = cx - r1; x <= cx + r1; ++x) {
        float d = std::hypot(float(x - cx), float(y - cy));
        if (d >= float(r0) && d <= float(r1) && WhiteAt(x, y, 200)) ++n;
      }
    return n;
  }
  /// Pixels white here but not in `before`, for which `skip` is false.
  /// The rows they span go to `top` and `bottom`.
  int NewlyWhite(const Picture& before, const std::function<bool(int, int)>& skip, int* top = nullptr,
                 int* bottom = nullptr) const {
    int n = 0, lo = h, hi = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        // The guide's dots are 90 % opaque white: about 232 over the dark walls.
        if (!skip(x, y) && WhiteAt(x, y, 215) && !before.WhiteAt(x, y, 215)) {
          ++n;
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
    if (top) *top = lo;
    if (bottom) *bottom = hi;
    return n;
  }
};

}  // namespace

TEST_F(StageScenarioTest, AReplayClearsTheStageWithItsStonesAndRecordsTheClear) {
  auto work = TempDir("stage_replay");
  auto run = RunGame({"--replay", kStages + "StageTest.clear.replay", "--save-dir", (work / "save").string()}, work);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("replay: cleared at frame "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" with 3 stones"), std::string::npos) << run.out;

  ASSERT_TRUE(run.state.is_object()) << run.out;
  EXPECT_EQ(run.state["stage"]["status"], "Clear");
  EXPECT_EQ(run.state["stage"]["stones"], 3);
  EXPECT_EQ(run.state["game"]["currentPlayStatusType"], "Clear");
  const json& dungeon = run.state["records"]["UserDungeonSaveData"]["dungeonDatas"][0];
  EXPECT_EQ(dungeon["stageClears"][0], true);
  EXPECT_EQ(dungeon["stageStones"][0], 3);
  EXPECT_EQ(dungeon["nextStageID"], 1);
  EXPECT_EQ(dungeon["totalGetStones"], 3);
  // The gate sounded once, the three stones once each.
  int stoneSounds = 0, clearSounds = 0;
  for (auto& s : run.Events("sound")) {
    stoneSounds += s["id"] == 1;
    clearSounds += s["id"] == 2;
  }
  EXPECT_EQ(stoneSounds, 3);
  EXPECT_EQ(clearSounds, 1);
  ASSERT_TRUE(run.state.contains("player"));
  EXPECT_FALSE(run.state["player"]["isPlayReady"]);  // frozen for the clear popup
}

TEST_F(StageScenarioTest, AReplayThatNeverReachesTheGateFails) {
  auto work = TempDir("stage_replay_fail");
  std::ofstream(work / "short.replay") << "stage 0 0\n40 down 360 500\n41 move 360 560\n43 up 360 560\n";
  auto run = RunGame({"--replay", (work / "short.replay").string(), "--save-dir", (work / "save").string()}, work);
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("replay: not cleared"), std::string::npos) << run.out;
  EXPECT_EQ(run.state["stage"]["status"], "Play");
}

TEST_F(StageScenarioTest, ADeathShowsGameOverThenTheStageIsRebuiltInPlayWithOneMoreRetry) {
  auto work = TempDir("stage_death");
  // The hop lands in the spikes a little after frame 70.
  auto dead = Play(work, "StageTest.death.input", 90);
  ASSERT_EQ(dead.exitCode, 0) << dead.out;
  EXPECT_EQ(dead.state["stage"]["status"], "GameOver");
  EXPECT_EQ(dead.state["records"]["UserTimeSaveData"]["retryCount"], 0);
  long deathFrame = -1;
  for (auto& s : dead.Events("status"))
    if (s["value"] == "GameOver") deathFrame = s["f"];
  ASSERT_GT(deathFrame, 40);

  // One second later the restart begins (Retry); the screen covers in 0.2 s
  // and the stage is built again, in Play.
  auto rebuilt = Play(work, "StageTest.death.input", int(deathFrame) + 60 + 14);
  ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.out;
  std::vector<std::pair<long, std::string>> statuses;
  for (auto& s : rebuilt.Events("status")) statuses.emplace_back(s["f"], s["value"]);
  ASSERT_GE(statuses.size(), 4u);
  EXPECT_EQ(statuses[1], (std::pair<long, std::string>{deathFrame, "GameOver"}));
  EXPECT_EQ(statuses[2], (std::pair<long, std::string>{deathFrame + 60, "Retry"}));
  EXPECT_EQ(statuses[3].second, "Play");
  EXPECT_EQ(rebuilt.state["stage"]["status"], "Play");
  EXPECT_EQ(rebuilt.state["stage"]["stones"], 0);
  EXPECT_EQ(rebuilt.state["game"]["userTimeData"]["retryCount"], 1);
  EXPECT_EQ(rebuilt.state["player"]["x"], 4.0);
  EXPECT_TRUE(rebuilt.state["player"]["isGround"]);
}

TEST_F(StageScenarioTest, AScreenshotMidAimShowsTheGuideArcAndTheTouchMarker) {
  auto work = TempDir("stage_aim");
  auto idlePng = (work / "idle.png").string();
  auto aimPng = (work / "aim.png").string();
  auto save = (work / "save").string();
  auto idle =
      RunGame({"--stage", "0", "0", "--frames", "39", "--save-dir", save, "--screenshot", idlePng}, work, false);
  ASSERT_EQ(idle.exitCode, 0) << idle.out;
  auto aim = RunGame({"--stage", "0", "0", "--input", kStages + "StageTest.aim.input", "--frames", "46", "--save-dir",
                      save, "--screenshot", aimPng, "--dump-state", (work / "aim.json").string()},
                     work, false);
  ASSERT_EQ(aim.exitCode, 0) << aim.out;
  std::ifstream dump(work / "aim.json");
  json state = json::parse(dump, nullptr, false);
  EXPECT_TRUE(state["player"]["isJumpReady"]);
  EXPECT_FLOAT_EQ(state["player"]["inputPower"].get<float>(), 10.f);

  Picture before, during;
  ASSERT_TRUE(before.Load(idlePng)) << IMG_GetError();
  ASSERT_TRUE(during.Load(aimPng)) << IMG_GetError();
  ASSERT_EQ(during.w, 720);
  ASSERT_EQ(during.h, 1280);

  // The ring's white outline around the press point (360, 500).
  EXPECT_GT(during.WhiteOnRing(360, 500, 48, 58), 150);
  EXPECT_LT(before.WhiteOnRing(360, 500, 48, 58), 10);

  // The guide's white dots, away from the marker's ring, bar and knob. The
  // stage fits the view, so the camera has not moved: anything newly white
  // elsewhere is the arc (and the charging glow at the hero's feet).
  auto awayFromMarker = [](int x, int y) {
    const bool ring = std::hypot(float(x - 360), float(y - 500)) < 70;
    const bool bar = std::abs(x - 360) < 16 && y > 500 && y < 720;
    const bool knob = std::hypot(float(x - 360), float(y - 680)) < 50;
    return ring || bar || knob;
  };
  int top = 0, bottom = 0;
  EXPECT_GT(during.NewlyWhite(before, awayFromMarker, &top, &bottom), 150);
  // A full-power jump straight up: the arc climbs over 5 world units above the
  // hero (18 units fill the 1280 rows), so its dots span well over 300 rows.
  EXPECT_GT(bottom - top, 300) << "rows " << top << ".." << bottom;
  EXPECT_EQ(before.NewlyWhite(before, awayFromMarker), 0);
}

TEST_F(StageScenarioTest, APressSlidingInFromTheRetryButtonAfterATapShowsNoMarkerAndNoArc) {
  auto work = TempDir("stage_stale_aim");
  const auto save = (work / "save").string();
  const std::string script = kStages + "StageTest.staleaim.input";
  auto idle =
      RunGame({"--stage", "0", "0", "--frames", "58", "--save-dir", save, "--screenshot", (work / "idle.png").string()},
              work, false);
  ASSERT_EQ(idle.exitCode, 0) << idle.out;
  // Held on the play area, then released there.
  std::ofstream(work / "released.input") << std::ifstream(script).rdbuf() << "58 up 360 700\n";
  struct Moment {
    const char* name;
    std::string input;
    int frames;
  };
  Picture before;
  ASSERT_TRUE(before.Load((work / "idle.png").string())) << IMG_GetError();
  for (const Moment& m : {Moment{"held", script, 58}, Moment{"released", (work / "released.input").string(), 64}}) {
    SCOPED_TRACE(m.name);
    const auto png = (work / (std::string(m.name) + ".png")).string();
    auto run = RunGame({"--stage", "0", "0", "--input", m.input, "--frames", std::to_string(m.frames), "--save-dir",
                        save, "--screenshot", png},
                       work);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json& hero = run.state["player"];
    EXPECT_FALSE(hero["touchMarkerShown"]);
    EXPECT_FALSE(hero["guideShown"]);
    EXPECT_FALSE(hero["isJumpCharging"]);
    EXPECT_FALSE(hero["isJumpReady"]);
    EXPECT_TRUE(hero["isGround"]);
    EXPECT_EQ(run.state["stage"]["status"], "Play");
    for (auto& s : run.Events("sound")) EXPECT_NE(s["id"], 0) << "a jump sounded";

    Picture shot;
    ASSERT_TRUE(shot.Load(png)) << IMG_GetError();
    // No ring around the old press point, and nothing newly white on the
    // play area (the arc's dots, the bar, the knob).
    EXPECT_LT(shot.WhiteOnRing(360, 500, 48, 58), 10);
    auto buttons = [](int, int y) { return y < 260; };
    EXPECT_EQ(shot.NewlyWhite(before, buttons), 0);
  }
}

class StageClearPopupClickTest : public StageScenarioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StageClearPopupClickTest, TheClearPopupsButtonClickIsHeardWhereverTheCameraIs) {
  auto work = TempDir(std::string("stage_clear_click_") + GetParam());
  // The clear replay's input (it clears at about frame 260), then the button.
  std::ifstream replay(kStages + "StageTest.clear.replay");
  std::ofstream input(work / "click.input");
  for (std::string line; std::getline(replay, line);)
    if (line.rfind("stage ", 0) != 0) input << line << "\n";
  input << "400 click StageScene:StageUICanvas/StageClearPopup/panel/" << GetParam() << "\n";
  input.close();
  auto run = RunGame({"--stage", "0", "0", "--input", (work / "click.input").string(), "--frames", "403", "--save-dir",
                      (work / "save").string()},
                     work);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  int clicks = 0;
  for (auto& s : run.Events("sound"))
    if (s["id"] == 21) {  // the button click
      ++clicks;
      EXPECT_GE(s["f"].get<long>(), 400);
      EXPECT_EQ(s["ui"], true);
      EXPECT_GT(s["gain"].get<float>(), 0.99f);
    }
  EXPECT_EQ(clicks, 1);
  for (auto& a : run.Events("audio.play"))
    if (a["clip"] == "Sound/21_button_click") {
      EXPECT_GT(a["gain"].get<float>(), 0.99f);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, StageClearPopupClickTest,
                         ::testing::Values("btn_stage_list", "btn_retry", "btn_next"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (*c != '_') name += *c;
                           return name;
                         });
