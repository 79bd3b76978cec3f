// The game's start on the real binary: the loading screen is there from the
// first frame drawn, so no half-built home screen shows before it, headless
// and in a real window (on an X server of its own, skipped where none starts).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "scenarios/RunGame.h"
#include "scenarios/Screenshot.h"

namespace {

// The loading screen's own background, and the points looked at: corners
// and the middle, where the home screen's title would be.
constexpr SDL_Color kLoading{18, 15, 26, 255};

struct StartCase {
  const char* name;
  bool windowed;
  int frames;
};

class StartupScenario : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupScenario, TheFirstFramesDrawnAreTheLoadingScreen) {
  const StartCase& c = GetParam();
  if (c.windowed && !scenario::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  auto dir = scenario::TempDir(std::string("startup_") + c.name);
  const std::string png = (dir / "first.png").string(), trace = (dir / "trace.jsonl").string();
  std::vector<std::string> args = {"--frames",     std::to_string(c.frames), "--save-dir", (dir / "save").string(),
                                   "--screenshot", png,                      "--trace",    trace};
  if (c.windowed) args.insert(args.end(), {"--size", "360x640"});
  scenario::GameRun run = c.windowed ? scenario::RunWindowed(args, dir) : scenario::RunGame(args, dir, false);
  if (run.exitCode == -2) GTEST_SKIP() << "no X server could start: " << run.out;
  ASSERT_EQ(run.exitCode, 0) << run.out;

  // The loading scene is built before the first frame is drawn.
  std::ifstream t(trace);
  std::string line;
  int loadingAddedAt = -1;
  bool mainBefore = false;
  while (std::getline(t, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.value("ev", "") != "scene.add" && j.value("ev", "") != "scene.load") continue;
    if (j["name"] == "LoadingScene" && loadingAddedAt < 0) loadingAddedAt = j["f"];
    if (j["name"] == "MainScene" && loadingAddedAt < 0) mainBefore = true;
  }
  EXPECT_EQ(loadingAddedAt, 0);
  EXPECT_FALSE(mainBefore) << "the home screen came before its cover";

  scenario::Screenshot s;
  ASSERT_TRUE(s.Load(png)) << IMG_GetError();
  const float fx = float(s.w) / 720.f, fy = float(s.h) / 1280.f;
  for (auto [x, y] : {std::pair{10, 10}, {700, 20}, {360, 640}, {20, 1000}, {360, 1262}}) {
    const uint8_t* p = s.At(int(float(x) * fx), int(float(y) * fy));
    const int d = std::abs(p[0] - kLoading.r) + std::abs(p[1] - kLoading.g) + std::abs(p[2] - kLoading.b);
    EXPECT_LE(d, 6) << "canvas point (" << x << ", " << y << ") shows " << int(p[0]) << ", " << int(p[1]) << ", "
                    << int(p[2]);
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartupScenario,
                         ::testing::Values(StartCase{"HeadlessFirstFrame", false, 1},
                                           StartCase{"HeadlessSecondFrame", false, 2},
                                           StartCase{"WindowFirstFrame", true, 1},
                                           StartCase{"WindowSecondFrame", true, 2}),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

}  // namespace
