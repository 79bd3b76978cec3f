#pragma once
// Runs the real game binary headless and collects what it wrote: exit
// status, standard output and error, the state dump and the trace.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

struct GameRun {
  int exitCode = -1;
  std::string out;                    ///< stdout and stderr together
  nlohmann::json state;               ///< --dump-state, when asked for
  std::vector<nlohmann::json> states; ///< RunReplays: each replay's state dump, in the order played
  std::vector<nlohmann::json> trace;  ///< --trace lines, when asked for
  /// Trace lines of one event kind, in order.
  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> r;
    for (auto& t : trace)
      if (t.value("ev", "") == ev) r.push_back(t);
    return r;
  }
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Runs a shell command; returns its exit status (-1 when it did not exit)
/// and appends its standard output and error to `out`.
inline int RunShell(const std::string& cmd, std::string& out) {
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A fresh temporary folder for one test.
inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("leapstone_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Runs `leapstone --headless <args>`; with `dumpAndTrace` also asks for the
/// state dump and the trace in `workDir` and parses them.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                       bool dumpAndTrace = true) {
  GameRun run;
  std::string cmd =
      std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + Quote(LEAPSTONE_BIN) + " --headless";
  auto statePath = workDir / "state.json";
  auto tracePath = workDir / "trace.jsonl";
  std::filesystem::remove(statePath);
  std::filesystem::remove(tracePath);
  if (dumpAndTrace) cmd += " --dump-state " + Quote(statePath.string()) + " --trace " + Quote(tracePath.string());
  for (auto& a : args) cmd += " " + Quote(a);
  run.exitCode = RunShell(cmd, run.out);
  if (dumpAndTrace) {
    std::ifstream s(statePath);
    if (s) run.state = nlohmann::json::parse(s, nullptr, false);
    std::ifstream t(tracePath);
    std::string line;
    while (std::getline(t, line))
      if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return run;
}

/// Plays several replays in one run (`--replay A --replay B ...`) into the
/// save folder `save`, each as its own run would play it; `states` holds
/// their state dumps in order (the last is also `state`) and `trace` the
/// trace of them all.
inline GameRun RunReplays(const std::vector<std::string>& files, const std::string& save,
                          const std::filesystem::path& workDir) {
  const auto statePath = workDir / "states.jsonl";
  const auto tracePath = workDir / "trace.jsonl";
  std::filesystem::remove(statePath);
  std::filesystem::remove(tracePath);
  std::vector<std::string> args = {"--save-dir", save, "--dump-state", statePath.string(), "--trace",
                                   tracePath.string()};
  for (const std::string& f : files) {
    args.push_back("--replay");
    args.push_back(f);
  }
  GameRun run = RunGame(args, workDir, false);
  std::ifstream s(statePath);
  if (files.size() == 1) {
    // One replay writes its dump as a single object over several lines.
    if (s) run.states.push_back(nlohmann::json::parse(s, nullptr, false));
  } else {
    std::string line;
    while (std::getline(s, line))
      if (!line.empty()) run.states.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  if (!run.states.empty()) run.state = run.states.back();
  std::ifstream t(tracePath);
  std::string line;
  while (std::getline(t, line))
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

/// True when xvfb-run can give a test an X server of its own.
inline bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// Runs the binary windowed on a private X server (state dumped into
/// `work`); exit code -2 when none could start.
inline GameRun RunWindowed(const std::vector<std::string>& args, const std::filesystem::path& work) {
  GameRun run;
  std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1600x1600x24' " + Quote(LEAPSTONE_BIN) +
                    " --dump-state " + Quote((work / "state.json").string());
  for (auto& a : args) cmd += " " + Quote(a);
  std::filesystem::remove(work / "state.json");
  run.exitCode = RunShell(cmd, run.out);
  std::ifstream s(work / "state.json");
  if (s) run.state = nlohmann::json::parse(s, nullptr, false);
  if (run.out.find("xvfb-run: error") != std::string::npos || run.out.find("cannot open display") != std::string::npos)
    run.exitCode = -2;
  return run;
}

}  // namespace scenario
