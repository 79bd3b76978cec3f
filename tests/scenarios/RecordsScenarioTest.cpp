// The player's own records and the accessibility options in the real binary,
// headless: bests kept across starts and beaten only by a better run, an
// unreadable record kept aside, the shipped replays still clearing whatever
// sensitivity the player chose, and the high-contrast aim on screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunGame.h"
#include "Screenshot.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kReplays = std::string(LEAPSTONE_TEST_DIR) + "/../assets/Replays/";

/// The shipped replay of stage 1 as a plain input script, every event `delay` frames later.
std::filesystem::path ShiftedReplay(const std::filesystem::path& dir, int delay) {
  std::ifstream in(kReplays + "D_0_S_0.txt");
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("stage", 0) == 0) continue;
    std::istringstream words(line);
    long frame = 0;
    std::string rest;
    words >> frame;
    std::getline(words, rest);
    out << frame + delay << rest << "\n";
  }
  auto path = dir / ("replay_" + std::to_string(delay) + ".txt");
  std::ofstream(path) << out.str();
  return path;
}

/// Plays stage 1 from `script` in the save folder `save` until well after the clear.
scenario::GameRun PlayStage(const std::filesystem::path& work, const std::filesystem::path& script,
                            std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--stage",  "0",    "0", "--input", script.string(), "--save-dir",
                                   (work / "save").string(), "--frames", "800"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, work);
}

json Bests(const scenario::GameRun& run) {
  return run.state["records"]["StageRecordSaveData"]["dungeonRecords"][0];
}

void StoreRaw(const std::filesystem::path& save, const json& prefs) {
  std::filesystem::create_directories(save);
  std::ofstream(save / "prefs.json") << prefs.dump();
}

}  // namespace

TEST(RecordsScenarioTest, BestsAreKeptAcrossStartsAndBeatenOnlyByABetterRun) {
  auto work = TempDir("records_bests");
  struct Run {
    int delay;
    bool newBest;
  };
  // Slow, then the replay's own pace (faster), then slow again.
  const Run runs[] = {{90, false}, {0, true}, {45, false}};
  double best = 0;
  for (const Run& r : runs) {
    SCOPED_TRACE("delay " + std::to_string(r.delay));
    auto run = PlayStage(work, ShiftedReplay(work, r.delay));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto shown = run.Events("menu.clear");
    ASSERT_EQ(shown.size(), 1u) << "one clear popup";
    EXPECT_EQ(shown[0]["newBest"], r.newBest);
    const json& result = run.state["game"]["lastClearResult"];
    EXPECT_EQ(result["jumps"], 5);
    if (r.newBest || best == 0) best = result["time"];
    if (r.delay == 45) {
      EXPECT_NEAR(result["time"].get<double>() - best, 0.75, 0.02) << "45 frames slower";
    }
    EXPECT_DOUBLE_EQ(Bests(run)["bestClearTimes"][0].get<double>(), best);
    EXPECT_EQ(Bests(run)["bestJumpCounts"][0], 5);
    char line[64];
    std::snprintf(line, sizeof line, "best %.1f s, 5 jumps", best);
    EXPECT_EQ(shown[0]["best"], line);
  }
}

TEST(RecordsScenarioTest, AnUnreadableRecordIsKeptAsideAndTheClearIsStillRecorded) {
  auto work = TempDir("records_broken");
  const std::string broken = R"({"dungeonRecords":[{"bestClearTimes":[1.0,)";
  StoreRaw(work / "save", {{"StageRecordSaveData", broken}});
  auto run = PlayStage(work, ShiftedReplay(work, 0));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("StageRecordSaveData"), std::string::npos) << "one line names the record";
  std::ifstream prefs(work / "save" / "prefs.json");
  json onDisk = json::parse(prefs, nullptr, false);
  ASSERT_TRUE(onDisk.is_object());
  EXPECT_EQ(onDisk["StageRecordSaveData.corrupt"], broken);
  json bests = json::parse(onDisk["StageRecordSaveData"].get<std::string>());
  EXPECT_GT(bests["dungeonRecords"][0]["bestClearTimes"][0].get<double>(), 1.0);
  EXPECT_EQ(run.state["records"]["UserDungeonSaveData"]["dungeonDatas"][0]["stageClears"][0], true);
}

TEST(RecordsScenarioTest, TheShippedReplaysClearAtTheShortestSensitivityToo) {
  auto work = TempDir("records_sensitivity");
  StoreRaw(work / "save", {{"AccessibilitySaveData", R"({"aimSensitivity":2})"}});
  auto replay = RunGame({"--replay", kReplays + "D_0_S_0.txt", "--save-dir", (work / "save").string()}, work);
  EXPECT_EQ(replay.exitCode, 0) << replay.out;
  // Played by hand, the same input reaches full power sooner: the hero no
  // longer flies the replay's arcs.
  auto byHand = PlayStage(work, ShiftedReplay(work, 0));
  ASSERT_EQ(byHand.exitCode, 0) << byHand.out;
  EXPECT_EQ(byHand.state["game"]["accessibilityData"]["aimSensitivity"], 2);
  EXPECT_TRUE(byHand.Events("menu.clear").empty()) << "the replay's drags miss at another sensitivity";
}

namespace {

/// Pixels of a PNG's region that are the high-contrast yellow, and that are white.
struct Colours {
  int yellow = 0, white = 0;
};
Colours CountColours(const std::string& png, int x0, int y0, int x1, int y1) {
  Colours c;
  scenario::Screenshot s;
  if (!s.Load(png)) return c;
  for (int y = std::max(0, y0); y < std::min(s.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s.w, x1); ++x) {
      const uint8_t* p = s.At(x, y);
      if (p[0] > 220 && p[1] > 200 && p[2] < 60) ++c.yellow;
      if (p[0] > 215 && p[1] > 215 && p[2] > 215) ++c.white;
    }
  return c;
}

}  // namespace

TEST(RecordsScenarioTest, TheHighContrastAimShowsYellowWhereTheNormalOneShowsWhite) {
  auto work = TempDir("records_contrast");
  // A full-power drag held straight down from (360, 500): the ring there, the
  // arc above the hero.
  auto input = work / "aim.txt";
  std::ofstream(input) << "40 down 360 500\n41 move 360 700\n";
  Colours shown[2];
  for (int contrast = 0; contrast < 2; ++contrast) {
    auto save = work / ("save_" + std::to_string(contrast));
    StoreRaw(save, {{"AccessibilitySaveData", contrast ? R"({"isHighContrast":true})" : "{}"}});
    auto png = (work / ("aim_" + std::to_string(contrast) + ".png")).string();
    auto run = RunGame({"--stage", "0", "0", "--input", input.string(), "--frames", "46", "--save-dir", save.string(),
                        "--screenshot", png},
                       work, false);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    shown[contrast] = CountColours(png, 280, 420, 440, 780);  // the ring, the bar and the knob
  }
  EXPECT_LT(shown[0].yellow, 50) << "the normal marker has no yellow";
  EXPECT_GT(shown[0].white, 300);
  EXPECT_GT(shown[1].yellow, 2000) << "the high-contrast marker is yellow";
  EXPECT_LT(shown[1].white, shown[0].white / 4);
}
