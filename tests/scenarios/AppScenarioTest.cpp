// The binary's command-line contract, run for real.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "RunGame.h"

using scenario::RunGame;

TEST(AppScenario, HeadlessRunDumpsStateAtTheRequestedFrame) {
  auto dir = scenario::TempDir("frames");
  auto run = RunGame({"--frames", "60", "--save-dir", dir.string()}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_TRUE(run.state.is_object()) << run.out;
  EXPECT_EQ(run.state["frame"], 60);
  EXPECT_TRUE(run.state["scenes"].is_array());
}

TEST(AppScenario, ScreenshotHasTheWindowSize) {
  auto dir = scenario::TempDir("shot");
  auto png = (dir / "out.png").string();
  auto run = RunGame({"--frames", "5", "--size", "360x640", "--save-dir", dir.string(), "--screenshot", png}, dir, false);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 360);
  EXPECT_EQ(s->h, 640);
  SDL_FreeSurface(s);
}

TEST(AppScenario, UsageErrorsExitWithStatusTwoAndOneLine) {
  auto dir = scenario::TempDir("usage");
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--frames", "many"}, {"--size", "big"}}) {
    auto run = RunGame(args, dir, false);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
}

TEST(AppScenario, MissingInputScriptIsAUsageError) {
  auto dir = scenario::TempDir("noinput");
  auto run = RunGame({"--input", (dir / "none.txt").string()}, dir, false);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("none.txt"), std::string::npos);
}

TEST(AppScenario, LanguageOptionReachesTheDevice) {
  auto dir = scenario::TempDir("lang");
  auto run = RunGame({"--frames", "2", "--lang", "ja", "--save-dir", dir.string()}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.state["device"]["language"], "Japanese");
  EXPECT_EQ(run.state["device"]["code"], "ja");
}

TEST(AppScenario, VerboseShowsDebugLinesAndQuietOnlyErrors) {
  auto dir = scenario::TempDir("loglevels");
  auto verbose = RunGame({"--frames", "2", "--verbose", "--save-dir", dir.string()}, dir, false);
  ASSERT_EQ(verbose.exitCode, 0) << verbose.out;
  EXPECT_NE(verbose.out.find("[leapstone] debug: data folder: "), std::string::npos) << verbose.out;
  auto quiet = RunGame({"--frames", "2", "--quiet", "--save-dir", dir.string(), "--input", (dir / "none.txt").string()},
                       dir, false);
  EXPECT_EQ(quiet.exitCode, 2) << "a usage error is still told";
  auto quietRun = RunGame({"--frames", "2", "--quiet", "--save-dir", dir.string()}, dir, false);
  ASSERT_EQ(quietRun.exitCode, 0) << quietRun.out;
  EXPECT_EQ(quietRun.out.find("debug:"), std::string::npos) << quietRun.out;
  EXPECT_EQ(quietRun.out.find("info:"), std::string::npos) << quietRun.out;
  EXPECT_EQ(quietRun.out.find("warning:"), std::string::npos) << quietRun.out;
}
