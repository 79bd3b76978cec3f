// Recorded clears: a run played with uneven frame times (as a window gives
// them) that clears a stage is kept in the save folder; played back headless
// with --replay it ends on the same frame with the hero on the same spot,
// the same stones and the same status. The stage list offers to watch it;
// an unreadable recording leaves the list working and says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The aims of the shipped replay of stage 1 (its world stands still, so
// only where the hero stands matters, not when): drag ends in canvas units.
const std::vector<std::pair<double, double>> kAims = {
    {225.94, 1092.49}, {387.35, 1135.11}, {287.12, 1129.42}, {321.90, 1132.82}, {457.86, 1125.08}};
// Frame lengths that come and go as a busy window's do (about 57 a second).
const double kSteps[] = {0.011, 0.021, 0.016, 0.027, 0.013};
const std::string kRetry = "StageScene:StageUICanvas/frame/ui_group/btn_retry";
const std::string kCard0 = "MainScene:MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0";
const std::string kList = "StageSelectScene:StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/";

void Jump(std::ostringstream& s, long at, std::pair<double, double> aim) {
  s << at << " down 360 980\n"
    << at + 1 << " move " << aim.first << " " << aim.second << "\n"
    << at + 2 << " move " << aim.first << " " << aim.second << "\n"
    << at + 3 << " up " << aim.first << " " << aim.second << "\n";
}

// An attempt given up with the retry button, then the five jumps that clear
// stage 1, every frame of its own length.
std::string UnevenClearScript() {
  std::ostringstream s;
  Jump(s, 40, kAims[0]);
  s << "120 click " << kRetry << "\n";
  for (size_t k = 0; k < kAims.size(); ++k) Jump(s, 260 + 170 * long(k), kAims[k]);
  for (long f = 1; f <= 1200; ++f) s << f << " step " << kSteps[f % 5] << "\n";
  return s.str();
}

fs::path Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
  return file;
}

long ClearedFrame(const scenario::GameRun& run) {
  std::smatch m;
  if (!std::regex_search(run.out, m, std::regex(R"(replay: cleared at frame (\d+) with (\d+) stones)"))) return -1;
  return std::stol(m[1].str());
}

class RecordedClearScenario : public ::testing::Test {
 protected:
  // One recorded clear for the suite: the save folder it left and its trace's recording line.
  static void SetUpTestSuite() {
    work_ = scenario::TempDir("recorded_clear");
    fs::create_directories(work_ / "save");
    // A first start that closes the prologue, so the menus come straight up later.
    scenario::RunGame({"--save-dir", (work_ / "save").string(), "--frames", "100", "--input",
                       Write(work_ / "prologue.txt", "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n")
                           .string()},
                      work_);
    record_ = scenario::RunGame({"--save-dir", (work_ / "save").string(), "--stage", "0", "0", "--input",
                                 Write(work_ / "uneven.txt", UnevenClearScript()).string()},
                                work_);
  }
  static void TearDownTestSuite() { fs::remove_all(work_); }

  // A folder of its own holding a copy of the suite's save folder.
  static fs::path CopyOfTheSave(const std::string& name) {
    const fs::path dir = work_ / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(work_ / "save", dir / "save", fs::copy_options::recursive);
    return dir;
  }

  static fs::path Recording(const char* kind) { return work_ / "save" / "recordings" / ("D_0_S_0." + std::string(kind) + ".txt"); }

  static inline fs::path work_;
  static inline scenario::GameRun record_;
};

TEST_F(RecordedClearScenario, UnevenFramesPlayBackHeadlessToTheSameEnd) {
  ASSERT_EQ(record_.exitCode, 0) << record_.out;
  auto kept = record_.Events("recording");
  ASSERT_EQ(kept.size(), 1u) << "only the cleared attempt is kept\n" << record_.out;
  EXPECT_EQ(kept[0]["stones"], 3);
  const long clearFrame = kept[0]["frame"];
  const long clearedAt = kept[0]["f"];  // the engine frame of the clear
  ASSERT_TRUE(fs::exists(Recording("best"))) << record_.out;
  ASSERT_TRUE(fs::exists(Recording("last"))) << record_.out;

  // The recorded run stopped at its clear, for the hero's place then.
  const fs::path at = work_ / "at_clear";
  fs::create_directories(at);
  scenario::GameRun stopped = scenario::RunGame({"--save-dir", (at / "save").string(), "--stage", "0", "0", "--input",
                                                 (work_ / "uneven.txt").string(), "--frames", std::to_string(clearedAt)},
                                                at);
  ASSERT_EQ(stopped.state["stage"].value("status", ""), "Clear") << stopped.out;

  const fs::path back = work_ / "played_back";
  fs::create_directories(back);
  scenario::GameRun replay =
      scenario::RunGame({"--save-dir", (back / "save").string(), "--replay", Recording("best").string()}, back);
  EXPECT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_EQ(ClearedFrame(replay), clearFrame) << replay.out;
  EXPECT_EQ(replay.state["stage"]["status"], "Clear");
  EXPECT_EQ(replay.state["stage"]["stones"], stopped.state["stage"]["stones"]);
  EXPECT_EQ(replay.state["player"]["x"], stopped.state["player"]["x"]) << replay.state["player"].dump();
  EXPECT_EQ(replay.state["player"]["y"], stopped.state["player"]["y"]) << replay.state["player"].dump();
  EXPECT_EQ(replay.Events("recording").size(), 0u) << "a recording played back is not recorded again";
}

TEST_F(RecordedClearScenario, ARecordingThatDoesNotEndAsRecordedFailsTheReplay) {
  ASSERT_TRUE(fs::exists(Recording("last"))) << record_.out;
  std::ifstream in(Recording("last"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The same input, but the record says the run ended one frame later.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(\nclear (\d+) )")));
  const std::string changed = std::regex_replace(text, std::regex(R"(\nclear (\d+) )"),
                                                 "\nclear " + std::to_string(std::stol(m[1].str()) + 1) + " ");
  // One frame line more keeps the file readable.
  const std::string longer = std::regex_replace(changed, std::regex("\nclear "), "\n0.0166666675\nclear ");
  const fs::path dir = work_ / "changed";
  fs::create_directories(dir);
  scenario::GameRun run = scenario::RunGame(
      {"--save-dir", (dir / "save").string(), "--replay", Write(dir / "changed.txt", longer).string()}, dir);
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("replay: the recording cleared at frame"), std::string::npos) << run.out;
}

TEST_F(RecordedClearScenario, AnUnreadableRecordingGivenToReplayIsAFailedReplayNamingTheLine) {
  const fs::path dir = work_ / "replay_broken";
  fs::create_directories(dir);
  const fs::path file = Write(dir / "cut.txt", "recording 1\nstage 0 0\nacc 0\n0.016\n");
  scenario::GameRun run = scenario::RunGame({"--save-dir", (dir / "save").string(), "--replay", file.string()}, dir);
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("cut.txt:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("'rng'"), std::string::npos) << run.out;
}

struct BrokenRecording {
  const char* name;
  std::string text;
};

class UnreadableRecording : public RecordedClearScenario, public ::testing::WithParamInterface<BrokenRecording> {};

TEST_P(UnreadableRecording, IsSkippedByTheStageListWithOneLine) {
  ASSERT_TRUE(fs::exists(Recording("best"))) << record_.out;
  const fs::path dir = CopyOfTheSave(std::string("broken_") + GetParam().name);
  Write(dir / "save" / "recordings" / "D_0_S_0.best.txt", GetParam().text);
  fs::remove(dir / "save" / "recordings" / "D_0_S_0.last.txt");
  scenario::GameRun run = scenario::RunGame(
      {"--save-dir", (dir / "save").string(), "--frames", "160", "--input",
       Write(dir / "list.txt", "70 click " + kCard0 + "\n").string()},
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(run.Events("menu.stage").empty()) << "the list is shown\n" << run.out;
  for (const json& w : run.Events("menu.watch")) EXPECT_FALSE(w["shown"].get<bool>()) << w.dump();
  std::regex line("recorded clear skipped: [^\n]*D_0_S_0\\.best\\.txt");
  const auto lines = std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), line), std::sregex_iterator());
  EXPECT_EQ(lines, 1) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, UnreadableRecording,
    ::testing::Values(BrokenRecording{"Empty", ""}, BrokenRecording{"NotARecording", "stage 0 0\n27 down 1 2\n"},
                      BrokenRecording{"CutShort", "recording 1\nstage 0 0\nrng 1 2 3\nacc 0\n0.016 d 3 4\n"},
                      BrokenRecording{"BadFrame", "recording 1\nstage 0 0\nacc 0\n-5\nclear 2 0.1 0 0 3\n"},
                      BrokenRecording{"Binary", std::string("\x00\xff\x13recording", 12)}),
    [](const ::testing::TestParamInfo<BrokenRecording>& info) { return std::string(info.param.name); });

TEST_F(RecordedClearScenario, TheStageListWatchesTheClearWithoutRecordingAnything) {
  ASSERT_TRUE(fs::exists(Recording("best"))) << record_.out;
  const fs::path dir = CopyOfTheSave("watch");
  const auto before = fs::last_write_time(dir / "save" / "recordings" / "D_0_S_0.best.txt");
  std::ifstream prefs(dir / "save" / "prefs.json");
  const json saved = json::parse(prefs, nullptr, false);
  ASSERT_TRUE(saved.is_object());
  const double playedBefore = json::parse(saved["UserTimeSaveData"].get<std::string>())["totalPlayTimer"];
  scenario::GameRun run = scenario::RunGame(
      {"--save-dir", (dir / "save").string(), "--frames", "1500", "--input",
       Write(dir / "watch.txt", "70 click " + kCard0 + "\n110 click " + kList + "stage_1/btn_watch\n").string()},
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.Events("replay.watch").size(), 1u) << run.out;
  std::vector<std::string> statuses;
  for (const json& s : run.Events("status")) statuses.push_back(s["value"]);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Clear"), statuses.end()) << "the watched run clears";
  EXPECT_EQ(std::find(statuses.begin(), statuses.end(), "GameOver"), statuses.end());
  EXPECT_TRUE(run.Events("recording").empty()) << "watching records nothing";
  EXPECT_EQ(fs::last_write_time(dir / "save" / "recordings" / "D_0_S_0.best.txt"), before);
  // Watching is not play time (the set-up's first frame aside).
  EXPECT_NEAR(run.state["records"]["UserTimeSaveData"]["totalPlayTimer"].get<double>(), playedBefore, 0.05);
  // Back on the stage list after the clear; no clear popup was opened.
  ASSERT_FALSE(run.state["scenes"].empty());
  EXPECT_EQ(run.state["scenes"].back(), "StageSelectScene") << run.state["scenes"].dump();
}

TEST_F(RecordedClearScenario, TheWatchBarSwitchesToTheLastClearAndBack) {
  ASSERT_TRUE(fs::exists(Recording("last"))) << record_.out;
  const fs::path dir = CopyOfTheSave("watch_kind");
  const std::string kind = "StageScene:StageUICanvas/frame/ui_group/watch_bar/btn_kind";
  scenario::GameRun run = scenario::RunGame(
      {"--save-dir", (dir / "save").string(), "--frames", "1500", "--input",
       Write(dir / "watch.txt", "70 click " + kCard0 + "\n110 click " + kList + "stage_1/btn_watch\n200 click " +
                                    kind + "\n300 click " + kind + "\n")
           .string()},
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto switched = run.Events("replay.kind");
  ASSERT_EQ(switched.size(), 2u) << run.out;
  EXPECT_EQ(switched[0]["kind"], "last");
  EXPECT_EQ(switched[1]["kind"], "best");
  size_t stageLoads = 0;
  for (const json& l : run.Events("scene.load")) stageLoads += l["name"] == "StageScene";
  EXPECT_EQ(stageLoads, 3u) << "the first watch and one for each switch";
  EXPECT_TRUE(run.Events("recording").empty());
  EXPECT_EQ(run.state["scenes"].back(), "StageSelectScene") << run.state["scenes"].dump();
}

}  // namespace

TEST_F(RecordedClearScenario, AtTwiceTheSpeedTheWatchIsOverInFewerFramesOfTheWindow) {
  ASSERT_TRUE(fs::exists(Recording("best"))) << record_.out;
  const std::string speed = "StageScene:StageUICanvas/frame/ui_group/watch_bar/btn_speed";
  const std::string open = "70 click " + kCard0 + "\n110 click " + kList + "stage_1/btn_watch\n";
  // 800 turns of the loop: at 1x the watch (it clears about 900 frames in) is
  // still on; at 2x from turn 200 on, two recorded frames a turn, it is over.
  auto watch = [&](const std::string& name, const std::string& extra) {
    const fs::path dir = CopyOfTheSave(name);
    return scenario::RunGame({"--save-dir", (dir / "save").string(), "--frames", "800", "--input",
                              Write(dir / "watch.txt", open + extra).string()},
                             dir);
  };
  scenario::GameRun once = watch("speed_1x", "");
  scenario::GameRun twice = watch("speed_2x", "200 click " + speed + "\n");
  ASSERT_EQ(twice.Events("replay.speed").size(), 1u) << twice.out;
  EXPECT_EQ(twice.Events("replay.speed")[0]["speed"], 2);
  EXPECT_EQ(once.state["scenes"].back(), "StageScene") << once.state["scenes"].dump();
  EXPECT_EQ(twice.state["scenes"].back(), "StageSelectScene") << twice.state["scenes"].dump();
  // The same play at any speed: the clear comes as many game frames after
  // the attempt's start as it did when it was recorded.
  ASSERT_EQ(record_.Events("recording").size(), 1u);
  long started = -1, cleared = -1;
  for (const json& st : twice.Events("status")) {
    if (st["value"] == "Play" && started < 0) started = st["f"];
    if (st["value"] == "Clear") cleared = st["f"];
  }
  EXPECT_EQ(cleared - started + 1, record_.Events("recording")[0]["frame"].get<long>());
  EXPECT_GT(twice.state["frame"].get<long>(), 1000) << "more game frames than turns of the loop";
}
