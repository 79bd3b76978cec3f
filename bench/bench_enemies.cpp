// One frame of play, drawing off as a headless run has it, on the busiest
// enemy demonstration stage (tests/data/enemies/EnemyDemo0.tmj: skeletons, a
// guard, zombies, a ghost, a bat and an archer, all walking and watching) and,
// beside it, on stage 10 of the first dungeon (its ten hand-laid stages carry
// no enemies). Reported in microseconds:
//   EnemyStageFrame/stage:0  the enemy demonstration stage
//   EnemyStageFrame/stage:1  dungeon 0, stage 10 (D_0_S_9)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchMain.h"
#include "StageBench.h"
#include "engine/io/ResourceFile.h"

namespace {

bench::StageChoice Choice(bool enemies) {
  if (!enemies) return {0, 9, ""};
  const auto file = std::filesystem::path(LEAPSTONE_TEST_DIR) / "data/enemies/EnemyDemo0.tmj";
  std::string resource, error;
  if (!engine::ResourceFile::ResourcePathFor(file.string(), resource, error)) return {0, 9, "missing"};
  return {0, 0, resource};
}

void BM_EnemyStageFrame(benchmark::State& state) {
  const bool enemies = state.range(0) == 0;
  bench::PlayedStage s(Choice(enemies));
  state.SetLabel(enemies ? "EnemyDemo0" : "D_0_S_9");
  if (!s.ok()) {
    state.SkipWithError("the stage did not build");
    return;
  }
  // The fade is over and every enemy is under way.
  for (int i = 0; i < 60; ++i) s.Frame();
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_EnemyStageFrame)->ArgName("stage")->Arg(0)->Arg(1)->MinTime(1)->Unit(benchmark::kMicrosecond);

}  // namespace

LEAPSTONE_BENCH_MAIN()
