// Shipped stages on the real binary, headless: the picture drawn from
// copies scaled once (the software renderer's quick way) against the one
// drawn scaling every quad at every frame (LEAPSTONE_SCALED_DRAW=1).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RunGame.h"

using scenario::RunGame;
using scenario::TempDir;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<Uint8> rgb;
  int at(int x, int y, int k) const { return rgb[size_t((y * w + x) * 3 + k)]; }
};

Picture Shot(const std::vector<std::string>& stageArgs, const std::filesystem::path& dir, const std::string& name,
             bool scaledEveryFrame) {
  if (scaledEveryFrame) ::setenv("LEAPSTONE_SCALED_DRAW", "1", 1);
  const std::string png = (dir / (name + ".png")).string();
  std::vector<std::string> args = stageArgs;
  args.insert(args.end(), {"--frames", "90", "--screenshot", png, "--save-dir", (dir / "save").string()});
  auto run = RunGame(args, dir, false);
  ::unsetenv("LEAPSTONE_SCALED_DRAW");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  Picture p;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) {
    ADD_FAILURE() << IMG_GetError();
    return p;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  p.w = s->w;
  p.h = s->h;
  p.rgb.resize(size_t(p.w * p.h * 3));
  for (int y = 0; y < p.h; ++y)
    std::copy_n(static_cast<const Uint8*>(s->pixels) + y * s->pitch, p.w * 3, p.rgb.begin() + y * p.w * 3);
  SDL_FreeSurface(s);
  return p;
}

struct StageCase {
  const char* name;
  std::vector<std::string> args;
};

class QuickDrawingScenario : public ::testing::TestWithParam<StageCase> {};

// A rounded edge may move a texel's edge by a pixel and soften it a little
// differently, so a pixel may show a blend of two neighbours: every pixel's
// colour is found, nearly, within the colours the plain picture has within
// two pixels of it, but for a handful.
TEST_P(QuickDrawingScenario, LooksAsWhenEveryQuadIsScaledAtEveryFrame) {
  auto dir = TempDir(std::string("quick_drawing_") + GetParam().name);
  const Picture plain = Shot(GetParam().args, dir, "plain", true);
  const Picture quick = Shot(GetParam().args, dir, "quick", false);
  ASSERT_EQ(plain.w, 720);
  ASSERT_EQ(plain.h, 1280);
  ASSERT_EQ(quick.w, plain.w);
  ASSERT_EQ(quick.h, plain.h);
  int strange = 0, differ = 0;
  for (int y = 0; y < plain.h; ++y)
    for (int x = 0; x < plain.w; ++x) {
      bool within = true, same = true;
      for (int k = 0; k < 3; ++k) {
        same = same && std::abs(quick.at(x, y, k) - plain.at(x, y, k)) <= 24;
        int lo = 255, hi = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = std::clamp(x + dx, 0, plain.w - 1), ny = std::clamp(y + dy, 0, plain.h - 1);
            lo = std::min(lo, plain.at(nx, ny, k));
            hi = std::max(hi, plain.at(nx, ny, k));
          }
        within = within && quick.at(x, y, k) >= lo - 24 && quick.at(x, y, k) <= hi + 24;
      }
      differ += same ? 0 : 1;
      strange += within ? 0 : 1;
    }
  EXPECT_LE(differ, plain.w * plain.h / 20) << "pixels that differ at all (edges a pixel apart)";
  EXPECT_LE(strange, plain.w * plain.h / 2000) << "pixels whose colour the plain picture has nowhere near them";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, QuickDrawingScenario,
    ::testing::Values(StageCase{"Stage10", {"--stage", "0", "9"}}, StageCase{"Stage20", {"--stage", "0", "19"}},
                      StageCase{"EventObjects",
                                {"--map", std::string(LEAPSTONE_ASSET_DIR) + "/Prefabs/Demo/EventObjects.tmj"}}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

}  // namespace
