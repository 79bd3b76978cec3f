// What `make test`'s replays of the shipped stages cost in processor time,
// the game binary's own and the kernel's for it (every child process's user
// and system time, from getrusage), played as the tests play them:
//   ReplayStartup:     one headless run that builds a stage and ends after
//                      one frame, the cost every replay run pays before it
//                      plays; counter cpu_ms (the mean of several runs)
//   ReplayAlone:       every shipped replay in a run of its own (the
//                      per-stage replay tests); counters cpu_s, replays,
//                      per_replay_ms
//   ReplaysInOneRun:   every shipped replay in turn in one run and one save
//                      folder (the one-save dungeon run); counters cpu_s,
//                      per_replay_ms
//   ReplayTestsTotal:  the two together, the figure held to 30 s; cpu_s
// Each runs once: the replays take seconds, and the machine's load moves
// wall times far more than processor times.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMain.h"

namespace {

namespace fs = std::filesystem;

double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  auto sec = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<std::string> ShippedReplays() {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(LEAPSTONE_ASSET_DIR) / "Replays", ec))
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

fs::path Scratch(const char* name) {
  const fs::path dir = fs::temp_directory_path() / ("leapstone_bench_" + std::string(name) + "_" +
                                                    std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs the game headless as the scenario tests do; true when it exited 0.
bool RunGame(const std::string& args) {
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(LEAPSTONE_BIN) +
                          " --headless " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The figures of the last ReplayAlone and ReplaysInOneRun, for the total.
double gAloneSeconds = -1, gInOneRunSeconds = -1;

void BM_ReplayStartup(benchmark::State& state) {
  const fs::path dir = Scratch("startup");
  constexpr int kRuns = 10;
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    for (int i = 0; i < kRuns; ++i) {
      fs::remove_all(dir / "save");
      if (!RunGame("--save-dir " + Quote((dir / "save").string()) + " --stage 0 0 --frames 1")) {
        state.SkipWithError("the game did not start a stage");
        break;
      }
    }
    state.counters["cpu_ms"] = (ChildrenCpuSeconds() - before) * 1000.0 / kRuns;
  }
  fs::remove_all(dir);
}

void BM_ReplayAlone(benchmark::State& state) {
  const std::vector<std::string> files = ShippedReplays();
  const fs::path dir = Scratch("alone");
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    for (const std::string& file : files) {
      fs::remove_all(dir / "save");
      RunGame("--save-dir " + Quote((dir / "save").string()) + " --replay " + Quote(file) + " --dump-state " +
              Quote((dir / "state.json").string()));
    }
    gAloneSeconds = ChildrenCpuSeconds() - before;
  }
  state.counters["cpu_s"] = gAloneSeconds;
  state.counters["replays"] = double(files.size());
  if (!files.empty()) state.counters["per_replay_ms"] = gAloneSeconds * 1000.0 / double(files.size());
  fs::remove_all(dir);
}

void BM_ReplaysInOneRun(benchmark::State& state) {
  const std::vector<std::string> files = ShippedReplays();
  const fs::path dir = Scratch("in_turn");
  std::string args = "--save-dir " + Quote((dir / "save").string()) + " --dump-state " +
                     Quote((dir / "states.jsonl").string());
  for (const std::string& file : files) args += " --replay " + Quote(file);
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    RunGame(args);
    gInOneRunSeconds = ChildrenCpuSeconds() - before;
  }
  state.counters["cpu_s"] = gInOneRunSeconds;
  if (!files.empty()) state.counters["per_replay_ms"] = gInOneRunSeconds * 1000.0 / double(files.size());
  fs::remove_all(dir);
}

void BM_ReplayTestsTotal(benchmark::State& state) {
  for (auto _ : state) {
  }
  if (gAloneSeconds < 0 || gInOneRunSeconds < 0) {
    state.SkipWithError("run with ReplayAlone and ReplaysInOneRun");
    return;
  }
  state.counters["cpu_s"] = gAloneSeconds + gInOneRunSeconds;
}

BENCHMARK(BM_ReplayStartup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaysInOneRun)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayTestsTotal)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

LEAPSTONE_BENCH_MAIN()
