#pragma once
// The benchmarks' main: Google Benchmark's own console table, or with
// `--json` one JSON object a line for scripts:
//   {"name": "BM_StageRebuild", "value": 812.4, "unit": "us"}
// A benchmark's time per iteration is one line in its time unit; each of its
// counters is one more line named "<benchmark>/<counter>", its unit read
// from the counter's name: "..._fps" frames/s, "..._us" us, "..._ms" ms,
// "..._s" s, "..._mb" MB, "..._ratio" ratio, else count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bench {

inline std::string CounterUnit(const std::string& name) {
  auto ends = [&](const char* s) {
    size_t n = std::strlen(s);  // "_fps" also matches a counter named "fps"
    return name == s + 1 || (name.size() >= n && name.compare(name.size() - n, n, s) == 0);
  };
  if (ends("_fps")) return "frames/s";
  if (ends("_us")) return "us";
  if (ends("_ms")) return "ms";
  if (ends("_s")) return "s";
  if (ends("_mb")) return "MB";
  if (ends("_ratio")) return "ratio";
  return "count";
}

class JsonLinesReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        Line({{"name", run.benchmark_name()}, {"error", run.error_message}});
        continue;
      }
      const std::string name = run.benchmark_name();
      Line({{"name", name},
            {"value", run.GetAdjustedRealTime()},
            {"unit", benchmark::GetTimeUnitString(run.time_unit)}});
      for (const auto& [key, counter] : run.counters)
        Line({{"name", name + "/" + key}, {"value", counter.value}, {"unit", CounterUnit(key)}});
    }
  }

 private:
  static void Line(const nlohmann::ordered_json& j) {
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
  }
};

/// Runs the registered benchmarks; `--json` chooses the JSON lines.
inline int Main(int argc, char** argv) {
  bool json = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--json") == 0)
      json = true;
    else
      args.push_back(argv[i]);
  }
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;
  if (json) {
    JsonLinesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

#define LEAPSTONE_BENCH_MAIN() \
  int main(int argc, char** argv) { return bench::Main(argc, argv); }
