// The heaviest shipped stage (the most cells) played in the real stage scene
// as the game binary plays it headless.
//   PlaySimulated/idle:    one frame with drawing off, the hero standing;
//                          counter sim_fps (frames a second), sim_fps_cpu
//                          (frames a second of this thread's processor time)
//   PlaySimulated/jumping: the same while the stage's replay plays (the hero
//                          jumps, dies and tries again)
//   PlayRendered/W/H:      one frame drawn on SDL's software renderer at a
//                          canvas of W x H and presented
//   PlayRebuild:           the retry's rebuild of the stage, then one frame
//   PlaySave:              what the frame thread pays for saving the records
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "BenchMain.h"
#include "StageBench.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Check(benchmark::State& state, const bench::PlayedStage& s) {
  if (s.ok()) return true;
  state.SkipWithError("the heaviest shipped stage did not build");
  return false;
}

// Processor time of this thread: on a loaded machine the wall clock also
// counts the time others had the core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void SetFps(benchmark::State& state, Clock::duration spent, double cpuSeconds = 0) {
  const double seconds = std::chrono::duration<double>(spent).count();
  if (seconds > 0) state.counters["sim_fps"] = double(state.iterations()) / seconds;
  if (cpuSeconds > 0) state.counters["sim_fps_cpu"] = double(state.iterations()) / cpuSeconds;
}

void BM_PlaySimulated(benchmark::State& state) {
  std::string name;
  const bench::StageChoice choice = bench::HeaviestShippedStage(&name);
  const bool jumping = state.range(0) != 0;
  state.SetLabel(name + (jumping ? " jumping" : " idle"));
  const std::string replay = engine::Resources::Resolve("Replays/" + name, {".txt"});
  if (jumping && replay.empty()) {
    state.SkipWithError("the heaviest stage has no replay");
    return;
  }
  auto stage = std::make_unique<bench::PlayedStage>(choice);
  if (!Check(state, *stage)) return;
  engine::InputScript script;
  long scriptStart = 0;
  std::string error;
  auto restart = [&] {
    script = engine::InputScript();
    script.Load(replay, error);
    scriptStart = long(stage->h->frame());
  };
  if (jumping) restart();
  Clock::duration spent{};
  double cpu = 0;
  for (auto _ : state) {
    const long at = long(stage->h->frame()) - scriptStart;
    if (jumping && at > script.LastFrame() + 60) {
      state.PauseTiming();
      stage = std::make_unique<bench::PlayedStage>(choice);
      restart();
      state.ResumeTiming();
    }
    auto t0 = Clock::now();
    const double c0 = ThreadSeconds();
    engine::Input& in = stage->h->engine.input();
    in.BeginFrame();
    if (jumping) script.Apply(long(stage->h->frame()) - scriptStart + 1, in, nullptr, error);
    stage->h->Step(1);
    cpu += ThreadSeconds() - c0;
    spent += Clock::now() - t0;
  }
  SetFps(state, spent, cpu);
}
BENCHMARK(BM_PlaySimulated)->ArgName("jumping")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlayRendered(benchmark::State& state) {
  std::string name;
  const bench::StageChoice choice = bench::HeaviestShippedStage(&name);
  state.SetLabel(name);
  bench::PlayedStage s(choice, int(state.range(0)), int(state.range(1)), true);
  if (!Check(state, s)) return;
  // The fade is over, the camera has settled, the window's buffer is made.
  for (int i = 0; i < 30; ++i) s.Frame();
  for (auto _ : state) s.Frame();
  state.counters["renderers_drawn"] = double(s.render->renderersDrawn());
  state.counters["draw_calls"] = double(s.render->drawCalls());
  state.counters["scaled_copies"] = double(s.device.scaledCopies());
  state.counters["copies_made"] = double(s.device.scaledCopiesMade());
}
BENCHMARK(BM_PlayRendered)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->MinTime(2)
    ->Unit(benchmark::kMicrosecond);

void BM_PlayRebuild(benchmark::State& state) {
  std::string name;
  bench::PlayedStage s(bench::HeaviestShippedStage(&name));
  state.SetLabel(name);
  if (!Check(state, s)) return;
  s.h->Step(2);
  for (auto _ : state) s.Rebuild();
}
BENCHMARK(BM_PlayRebuild)->Unit(benchmark::kMicrosecond);

void BM_PlaySave(benchmark::State& state) {
  bench::PlayedStage s(bench::HeaviestShippedStage());
  if (!Check(state, s)) return;
  game::GameManager& gm = game::GameManager::Instance();
  for (auto _ : state) {
    gm.SaveUserData();
    gm.SaveUserTimeData();
  }
}
BENCHMARK(BM_PlaySave)->Unit(benchmark::kMicrosecond);

}  // namespace

LEAPSTONE_BENCH_MAIN()
