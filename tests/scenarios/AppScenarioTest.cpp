// The binary's command-line contract, run for real.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "RunGame.h"

using scenario::RunGame;

TEST(AppScenario, HeadlessRunDumpsStateAtTheRequestedFrame) {
  auto dir = scenario::TempDir("frames");
  // The folder serves twice: as the game's save folder and as the working folder handed to
  // RunGame.
  auto run = RunGame({"--frames", "60", "--save-dir", dir.string()}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_TRUE(run.state.is_object()) << run.out;
  // The dump is taken after the last requested frame, so its counter equals the --frames value.
  EXPECT_EQ(run.state["frame"], 60);
  EXPECT_TRUE(run.state["scenes"].is_array());
}

TEST(AppScenario, ScreenshotHasTheWindowSize) {
  auto dir = scenario::TempDir("shot");
  auto png = (dir / "out.png").string();
  // With false as the last argument the test goes by the exit status and the picture alone and
  // does not read run.state.
  auto run =
      RunGame({"--frames", "5", "--size", "360x640", "--save-dir", dir.string(), "--screenshot", png}, dir, false);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  SDL_Surface* s = IMG_Load(png.c_str());
  // IMG_Load returns null when the file is absent or unreadable; the assertion stops the test
  // before s is dereferenced.
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 360);
  EXPECT_EQ(s->h, 640);
  SDL_FreeSurface(s);
}

TEST(AppScenario, UsageErrorsExitWithStatusTwoAndOneLine) {
  auto dir = scenario::TempDir("usage");
  // An unknown option, a count that is no number and a size without the WxH form: three separate
  // ways for parsing to fail, with the same status expected.
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--frames", "many"}, {"--size", "big"}}) {
    auto run = RunGame(args, dir, false);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    // Counting newlines checks both that a message is there and that it is ended; a longer help
    // text would push the count past 1.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
}

TEST(AppScenario, MissingInputScriptIsAUsageError) {
  auto dir = scenario::TempDir("noinput");
  auto run = RunGame({"--input", (dir / "none.txt").string()}, dir, false);
  EXPECT_EQ(run.exitCode, 2);
  // The message has to name the file, so that a mistyped path can be recognised from the output
  // alone.
  EXPECT_NE(run.out.find("none.txt"), std::string::npos);
}

TEST(AppScenario, LanguageOptionReachesTheDevice) {
  auto dir = scenario::TempDir("lang");
  // Two frames are enough, since the language is read from the dumped device state and not from
  // anything on screen.
  auto run = RunGame({"--frames", "2", "--lang", "ja", "--save-dir", dir.string()}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.state["device"]["language"], "Japanese");
  EXPECT_EQ(run.state["device"]["code"], "ja");
}

TEST(AppScenario, VerboseShowsDebugLinesAndQuietOnlyErrors) {
  auto dir = scenario::TempDir("loglevels");
  auto verbose = RunGame({"--frames", "2", "--verbose", "--save-dir", dir.string()}, dir, false);
  ASSERT_EQ(verbose.exitCode, 0) << verbose.out;
  // The prefix is matched along with the text, so this also fixes the form in which debug lines
  // are printed.
  EXPECT_NE(verbose.out.find("[leapstone] debug: data folder: "), std::string::npos) << verbose.out;
  auto quiet = RunGame({"--frames", "2", "--quiet", "--save-dir", dir.string(), "--input", (dir / "none.txt").string()},
                       dir, false);
  EXPECT_EQ(quiet.exitCode, 2) << "a usage error is still told";
  // A valid quiet run is needed as well: the one above ends at its usage error, and so says
  // nothing about the lines an ordinary run prints.
  auto quietRun = RunGame({"--frames", "2", "--quiet", "--save-dir", dir.string()}, dir, false);
  ASSERT_EQ(quietRun.exitCode, 0) << quietRun.out;
  EXPECT_EQ(quietRun.out.find("debug:"), std::string::npos) << quietRun.out;
  EXPECT_EQ(quietRun.out.find("info:"), std::string::npos) << quietRun.out;
  EXPECT_EQ(quietRun.out.find("warning:"), std::string::npos) << quietRun.out;
}

// Which dungeons and stages exist is the game's to say; it refuses the others
// before anything starts, as usage errors with one line.
TEST(AppScenario, StagesTheGameDoesNotHaveAreUsageErrors) {
  auto dir = scenario::TempDir("limits");
  std::ofstream(dir / "replay.txt") << "# a replay\nstage 3 1\n10 down 1 2\n";
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The bad values sit just past the limits: dungeon 2 where 1 is the last, stage 100 where 99 is
  // the last. The test creates no a.tmj, yet the one line printed must be about the dungeon. The
  // last case feeds the replay file to --input, where its stage command is refused too.
  for (const Case& c :
       {Case{{"--stage", "2", "0"}, "--stage: dungeon must be 0 to 1, got 2"},
        Case{{"--stage", "0", "100"}, "--stage: stage must be 0 to 99, got 100"},
        Case{{"--map", "a.tmj", "--dungeon", "2"}, "--dungeon: dungeon must be 0 to 1, got 2"},
        Case{{"--replay", (dir / "replay.txt").string()}, "replay.txt:2: 'stage': dungeon must be 0 to 1"},
        Case{{"--input", dir.string()}, "is not a file"},
        Case{{"--input", (dir / "replay.txt").string(), "--frames", "1"}, "replay.txt:2: 'stage'"}}) {
    SCOPED_TRACE(c.args[0]);
    auto run = RunGame(c.args, dir, false);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find(c.mentions), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
}

// A run that could not do what it was asked says so in its status.
TEST(AppScenario, FailuresEndWithStatusOneAndALineNamingThePath) {
  auto dir = scenario::TempDir("failures");
  // None of these parent folders exist. The command line itself is well formed, so the failure
  // comes from writing the output, and the status is 1 instead of the 2 of a usage error.
  const std::string nowhere = (dir / "no" / "such" / "folder").string();
  {
    auto run =
        RunGame({"--frames", "3", "--save-dir", dir.string(), "--dump-state", nowhere + "/state.json"}, dir, false);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(nowhere + "/state.json"), std::string::npos) << run.out;
  }
  {
    auto run =
        RunGame({"--frames", "3", "--save-dir", dir.string(), "--screenshot", nowhere + "/shot.png"}, dir, false);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(nowhere + "/shot.png"), std::string::npos) << run.out;
  }
  // The first map exists nowhere the test put one; the second is found but cannot be played, being
  // valid JSON with 1 by 32 tiles and no layers. Both must end the run with the map's name in the
  // output.
  for (const char* map : {"Prefabs/NoSuchStage", "Maps/Broken"}) {
    SCOPED_TRACE(map);
    // Does nothing when the folder is already there, so the second pass through the loop is fine.
    std::filesystem::create_directories(dir / "extra" / "Maps");
    std::ofstream(dir / "extra" / "Maps" / "Broken.tmj")
        << R"({"width": 2, "height": 2, "tilewidth": 1, "tileheight": 32, "layers": []})";
    ::setenv("LEAPSTONE_EXTRA_RESOURCES", (dir / "extra").string().c_str(), 1);
    ::setenv("LEAPSTONE_STAGE_MAP", map, 1);
    // The run inherits the two variables from this process. They are unset straight after it,
    // before the checks, so that later tests in the same process do not load the wrong map.
    auto run = RunGame({"--stage", "0", "0", "--frames", "30", "--save-dir", dir.string()}, dir, false);
    ::unsetenv("LEAPSTONE_EXTRA_RESOURCES");
    ::unsetenv("LEAPSTONE_STAGE_MAP");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(map), std::string::npos) << run.out;
  }
  std::filesystem::remove_all(dir);
}

// `timeout` and Ctrl-C stop a headless run as a normal end: outputs written, status 0.
TEST(AppScenario, HeadlessRunEndsCleanlyOnTermAndInterrupt) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    auto dir = scenario::TempDir("signal");
    auto state = (dir / "state.json").string();
    // The process is started by hand here because the test needs its pid while the game is still
    // running.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      // Keeps the string alive until execl has read its pointer. If execl fails, _exit(127) ends
      // the child at once; otherwise it would go on as a second copy of the test program.
      std::string save = dir.string();
      ::execl(LEAPSTONE_BIN, LEAPSTONE_BIN, "--headless", "--frames", "100000000", "--save-dir", save.c_str(),
              "--dump-state", state.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Time for the game to start and run some frames. A signal that came before its handler was in
    // place would kill the process by default action, and the WIFEXITED check would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(pid, sig);
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended. 200
    // tries of 50 ms make the 10 s named in the failure message.
    for (int i = 0; i < 200 && done == 0; ++i) {
      done = ::waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A hung child is killed and then waited for, so neither a running game nor a zombie is left
    // behind. The loop then moves on to the next signal.
    if (done == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the run did not end within 10 s of the signal";
      continue;
    }
    // True only if the process ended by exiting; death by the signal itself would make the exit
    // status below meaningless.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(state);
    // With exceptions off, a missing or damaged file gives a discarded value, which the is_object
    // check turns into a plain failure.
    auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    // A frame between 0 and the requested 100000000 shows that the signal stopped the run midway
    // and the state was still written.
    EXPECT_GT(j["frame"].get<long>(), 0);
    EXPECT_LT(j["frame"].get<long>(), 100000000);
    std::filesystem::remove_all(dir);
  }
}
