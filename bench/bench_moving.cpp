// One frame of play, nothing drawn, on the demonstration stage of the moving
// parts (every kind moving at once: platforms on their paths, rotating
// platforms and axes, growing columns and bars, rolling rocks) beside the
// same frame on a stage of the first ten. Reported in microseconds:
//   MovingPartsFrame/demo:1   assets/Prefabs/Demo/MovingParts
//   MovingPartsFrame/demo:0   D_0_S_9, the last of the first ten stages
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMain.h"
#include "StageBench.h"

namespace {

void BM_MovingPartsFrame(benchmark::State& state) {
  const bool demo = state.range(0) != 0;
  const bench::StageChoice choice =
      demo ? bench::StageChoice{1, 0, "Prefabs/Demo/MovingParts"} : bench::StageChoice{0, 9, ""};
  state.SetLabel(demo ? "MovingParts (dungeon 1 rules)" : "D_0_S_9");
  auto stage = std::make_unique<bench::PlayedStage>(choice);
  if (!stage->ok()) {
    state.SkipWithError("the stage did not build");
    return;
  }
  stage->h->Step(120);  // everything started and moving
  for (auto _ : state) stage->Frame();
}
BENCHMARK(BM_MovingPartsFrame)->ArgName("demo")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

LEAPSTONE_BENCH_MAIN()
