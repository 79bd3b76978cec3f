// One headless frame of a busy stage: 2,000 sprites, 500 running routines
// and a 60 x 200 tilemap, on an offscreen 720 x 1280 device. Reported in
// microseconds per frame (update, routines, render and present).
//   Spread:   the sprites scattered over the whole stage, as a stage has them
//   OnScreen: every sprite inside the camera's view (the worst case)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BenchMain.h"
#include "TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

using namespace engine;

namespace {

// Builds a made-up scene straight on the test harness and times whole engine steps, each followed
// by a present. Stage does the set-up in its constructor: it opens the device, adds the render
// system, then creates the camera, tilemap, sprites and tickers and runs one untimed step.
// RunFrames times the loop on that stage for both benchmarks, which differ only in how widely the
// sprites are scattered.
constexpr int kSprites = 2000;
constexpr int kRoutines = 500;
constexpr int kMapW = 60, kMapH = 200;

class Ticker : public Component {
 public:
  int ticks = 0;
  void Start() override { StartRoutine(Loop()); }

 private:
  // Suspends after each increment and never finishes, so the number of running routines stays at
  // kRoutines for the whole measurement.
  Routine Loop() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

// A square of pixels / ppu units: 32 at 32 fills one tile, 64 at 100 is 0.64 units. The surface is
// owned here and freed only after the texture has been made from it.
std::shared_ptr<Sprite> MakeSprite(int pixels, float ppu, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  auto sprite = Sprite::FromTexture(Texture::FromSurface(s, "bench"), ppu);
  SDL_FreeSurface(s);
  return sprite;
}

struct Stage {
  RenderDevice device;
  std::unique_ptr<test::Harness> h;
  RenderSystem* system = nullptr;

  // Returns early with h still null when the device does not open; RunFrames tests h before it
  // uses the stage.
  explicit Stage(bool onScreen) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderDevice::Options o;
    o.headless = true;
    if (!device.Open(o)) return;
    h = std::make_unique<test::Harness>();
    system = &h->engine.AddSystem(std::make_unique<RenderSystem>(device));

    auto& camGo = h->Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetLocalPosition({kMapW * 0.5f, kMapH * 0.5f, -10});
    camGo.AddComponent<Camera>().orthographicSize = 6.4f;  // 100 canvas pixels a unit

    auto& grid = h->Create("Grid");
    auto& map = grid.AddComponent<Tilemap>();
    grid.AddComponent<TilemapRenderer>();
    std::vector<int> tiles;
    for (int i = 0; i < 3; ++i) {
      auto t = std::make_shared<TileAsset>();
      t->sprite = MakeSprite(32, 32, Uint8(60 * i), 120, 200);
      tiles.push_back(map.AddTileAsset(t));
    }
    map.Resize(0, 0, kMapW, kMapH);
    for (int y = 0; y < kMapH; ++y)
      for (int x = 0; x < kMapW; ++x) map.SetTileIndex(x, y, tiles[size_t((x + y) % 3)]);

    std::vector<std::shared_ptr<Sprite>> looks;
    for (int i = 0; i < 4; ++i) looks.push_back(MakeSprite(64, 100, 255, Uint8(60 * i), 0));
    // The fixed seed gives the same layout on every run, so figures can be compared.
    std::mt19937 rng(7);
    // At 100 pixels a unit the view reaches 3.6 units sideways and 6.4 up and down from the
    // camera; the on-screen ranges of 3.5 and 6 keep every sprite's centre inside it.
    std::uniform_real_distribution<float> sx(onScreen ? kMapW * 0.5f - 3.5f : 0.f,
                                             onScreen ? kMapW * 0.5f + 3.5f : float(kMapW));
    std::uniform_real_distribution<float> sy(onScreen ? kMapH * 0.5f - 6.f : 0.f,
                                             onScreen ? kMapH * 0.5f + 6.f : float(kMapH));
    std::uniform_real_distribution<float> angle(0, 360);
    for (int i = 0; i < kSprites; ++i) {
      auto& go = h->Create("sprite");
      go.transform().SetLocalPosition({sx(rng), sy(rng), 0});
      if (i % 4 == 0) go.transform().SetLocalRotation(angle(rng));
      auto& sr = go.AddComponent<SpriteRenderer>();
      // Four looks against three sorting orders repeat every 12 sprites, so each look occurs in
      // each order: sprite 5 gets look 1 in order 2.
      sr.sprite = looks[size_t(i % 4)];
      sr.sortingOrder = i % 3;
    }
    for (int i = 0; i < kRoutines; ++i) h->Create("ticker").AddComponent<Ticker>();
    h->Step();  // Start runs, routines begin
  }
  // The render system was built on device, so the engine goes first, while device still exists.
  ~Stage() { h.reset(); }
};

void RunFrames(benchmark::State& state, bool onScreen) {
  Stage stage(onScreen);
  if (!stage.h) {
    state.SkipWithError("render device cannot open");
    return;
  }
  for (auto _ : state) {
    stage.h->Step();
    stage.device.Present();
  }
  state.counters["renderers_drawn"] = double(stage.system->renderersDrawn());
  state.counters["draw_calls"] = double(stage.system->drawCalls());
}

void BM_FrameSpread(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameOnScreen(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_FrameSpread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOnScreen)->Unit(benchmark::kMicrosecond);
LEAPSTONE_BENCH_MAIN()
