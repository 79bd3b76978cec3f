// stage_solver: finds a replay that clears a stage with every magic stone.
//
//   stage_solver D S [--out FILE] [--jobs N] [--budget SECONDS] [--beam N] [--rounds N] [--full-fan]
//                    [--angles FROM:TO:STEP] [--powers FROM:TO:STEP] [--waits W,W,...]
//                    [--game PATH] [--assets DIR] [--verbose]
//   stage_solver --play FILE [--verbose]
//   stage_solver --overview OUT.png D S [--replay FILE] [--scale PIXELS]
//
// The first form searches stage S of dungeon D (see Solver.h), writes the
// replay to FILE (the --input format with its `stage D S` header and a line
// with the search's effort), plays it once more from the start to confirm it
// and, with --game, has the game binary replay it too (`PATH --headless
// --replay FILE`). The second form plays a replay in-process and tells where
// the hero stood after every jump. The third draws the whole stage as the
// game draws it (no interface), PIXELS per tile (20), with the hero's way
// through the replay dotted over it and its standing places marked.
// Exit status: 0 solved (or the replay cleared, or the picture written),
// 1 not, 2 usage error.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "tools/solver/GameSession.h"
#include "tools/solver/Solver.h"

namespace {

int Usage(const char* why) {
  std::fprintf(
      stderr,
      "stage_solver: %s\n"
      "usage: stage_solver D S [--out FILE] [--jobs N] [--budget SECONDS] [--beam N] [--rounds N] [--full-fan]\n"
      "                        [--angles FROM:TO:STEP] [--powers FROM:TO:STEP] [--waits W,W,...]\n"
      "                        [--game PATH] [--assets DIR] [--verbose]\n"
      "       stage_solver --play FILE [--verbose]\n"
      "       stage_solver --overview OUT.png D S [--replay FILE] [--scale PIXELS]\n",
      why);
  return 2;
}

bool ParseRange(const std::string& text, std::vector<float>& out) {
  float from = 0, to = 0, step = 0;
  if (std::sscanf(text.c_str(), "%f:%f:%f", &from, &to, &step) != 3 || step <= 0 || to < from) return false;
  out.clear();
  for (int i = 0;; ++i) {
    float v = from + step * float(i);
    if (v > to + 1e-4f) break;
    out.push_back(v);
  }
  return !out.empty();
}

// "0,30,60" as frames; false unless every entry is a whole number from 0 to 600.
bool ParseWaits(const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t at = 0;
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    char* end = nullptr;
    const long v = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != 0 || v < 0 || v > 600) return false;
    out.push_back(int(v));
    at = comma + 1;
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return !out.empty();
}

// Plays `events` on the stage from the start; prints each standing place
// when verbose. Returns the outcome, the stones and the last frame.
struct PlayReport {
  solver::Outcome outcome = solver::Outcome::Playing;
  int stones = 0;
  long frame = 0;
};

PlayReport Play(int dungeon, int stage, const std::vector<engine::InputEvent>& events, bool verbose,
                std::vector<engine::Vec2>* trail = nullptr, std::vector<engine::Vec2>* stands = nullptr) {
  PlayReport report;
  solver::GameSession s;
  if (!s.Open(dungeon, stage, events)) return report;
  long last = 0;
  for (auto& e : events) last = std::max(last, e.frame);
  bool wasStanding = false, wasTutorial = false;
  while (s.frame() < last + 600) {
    s.Step();
    report.outcome = s.Status();
    if (report.outcome != solver::Outcome::Playing) break;
    solver::HeroView h = s.Hero();
    bool standing = h.isGround && h.velocity.Length() < 0.02f;
    if (trail && s.frame() % 2 == 0) trail->push_back(h.position);
    if (stands && standing && !wasStanding) stands->push_back(h.position);
    if (verbose && standing && !wasStanding)
      std::printf("frame %5ld: stands at (%.2f, %.2f), stones %s, switches down %s\n", s.frame(),
                  double(h.position.x), double(h.position.y), solver::ListOf(s.StoneMask()).c_str(),
                  solver::ListOf(s.SwitchMask()).c_str());
    wasStanding = standing;
    if (verbose && h.isTutorialOpened != wasTutorial)
      std::printf("frame %5ld: %s\n", s.frame(), h.isTutorialOpened ? "a tutorial sign opened" : "the tutorial closed");
    wasTutorial = h.isTutorialOpened;
  }
  report.stones = s.Stones();
  report.frame = s.frame();
  return report;
}

const char* OutcomeName(solver::Outcome o) {
  switch (o) {
    case solver::Outcome::Clear:
      return "cleared";
    case solver::Outcome::GameOver:
      return "died";
    default:
      return "not cleared";
  }
}

// The stage's size in tiles, from its map's header.
bool MapSize(int dungeon, int stage, int& w, int& h) {
  const std::string key =
      "Prefabs/Dungeon/" + std::to_string(dungeon) + "/D_" + std::to_string(dungeon) + "_S_" + std::to_string(stage);
  const std::string path = engine::Resources::Resolve(key, {".tmj"});
  std::ifstream in(path);
  if (path.empty() || !in) return false;
  nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
  if (!map.is_object()) return false;
  w = map.value("width", 0);
  h = map.value("height", 0);
  return w > 0 && h > 0 && w <= 200 && h <= 400;
}

int Overview(const std::string& png, int dungeon, int stage, const std::string& replay, int scale,
             const std::string& saveDir) {
  int w = 0, h = 0;
  if (!MapSize(dungeon, stage, w, h)) {
    std::fprintf(stderr, "stage_solver: no readable map for dungeon %d stage %d\n", dungeon, stage);
    return 1;
  }
  std::string error;
  std::vector<engine::Vec2> trail, stands;
  if (!replay.empty()) {
    // The replay presses where the game's own 720 x 1280 canvas has its pixels.
    engine::InputScript script;
    if (!solver::GameSession::Boot(saveDir, error) || !script.Load(replay, error)) {
      std::fprintf(stderr, "stage_solver: %s\n", error.c_str());
    } else {
      PlayReport r = Play(dungeon, stage, script.events(), false, &trail, &stands);
      std::printf("replay %s: %s at frame %ld with %d stones\n", replay.c_str(), OutcomeName(r.outcome), r.frame,
                  r.stones);
    }
    solver::GameSession::Shutdown();
  }
  if (!solver::GameSession::Boot(saveDir, w * scale, h * scale, error)) {
    std::fprintf(stderr, "stage_solver: %s\n", error.c_str());
    return 1;
  }
  bool ok = false;
  {
    solver::GameSession s;
    if (s.Open(dungeon, stage, {})) {
      s.RunTo(30);
      ok = s.SaveOverview(png, trail, stands);
    }
  }
  solver::GameSession::Shutdown();
  std::printf("%s %s (%d x %d tiles)\n", ok ? "wrote" : "could not write", png.c_str(), w, h);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  solver::SolverOptions opt;
  opt.jobs = std::max(1, int(sysconf(_SC_NPROCESSORS_ONLN)) - 1);
  ParseRange("22:158:6", opt.angles);
  ParseRange("3:10:0.5", opt.powers);
  std::string out, game, play, overview, replay, assets;
  int scale = 20;
  std::vector<int> numbers;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
    if (a == "--out")
      out = value();
    else if (a == "--jobs")
      opt.jobs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--budget")
      opt.budgetSeconds = std::atof(value().c_str());
    else if (a == "--beam")
      opt.beam = std::max(1, std::atoi(value().c_str()));
    else if (a == "--rounds")
      opt.rounds = std::max(1, std::atoi(value().c_str()));
    else if (a == "--full-fan")
      opt.coarseFirst = false;
    else if (a == "--assets")
      assets = value();
    else if (a == "--waits") {
      if (!ParseWaits(value(), opt.waits)) return Usage("--waits takes frames W,W,... from 0 to 600");
    } else if (a == "--overview")
      overview = value();
    else if (a == "--replay")
      replay = value();
    else if (a == "--scale")
      scale = std::clamp(std::atoi(value().c_str()), 4, 64);
    else if (a == "--angles") {
      if (!ParseRange(value(), opt.angles)) return Usage("--angles takes FROM:TO:STEP in degrees");
    } else if (a == "--powers") {
      if (!ParseRange(value(), opt.powers)) return Usage("--powers takes FROM:TO:STEP");
    } else if (a == "--game")
      game = value();
    else if (a == "--play")
      play = value();
    else if (a == "--verbose")
      opt.verbose = true;
    else if (!a.empty() && a[0] != '-')
      numbers.push_back(std::atoi(a.c_str()));
    else
      return Usage(("unknown option " + a).c_str());
  }

  // Resources from this folder first (a copy of the assets, so the stages
  // may change under a long search without changing it).
  if (!assets.empty()) {
    std::vector<std::string> roots = engine::Resources::roots();
    roots.insert(roots.begin(), assets);
    engine::Resources::SetRoots(roots);
  }
  char tmpl[] = "/tmp/stage_solver_XXXXXX";
  const char* saveDir = ::mkdtemp(tmpl);
  if (!saveDir) return Usage("no temporary folder for the game's records");
  opt.saveDir = saveDir;
  if (!overview.empty()) {
    if (numbers.size() != 2) return Usage("name the dungeon and the stage of the overview");
    const int rc = Overview(overview, numbers[0], numbers[1], replay, scale, opt.saveDir);
    std::error_code ec;
    std::filesystem::remove_all(opt.saveDir, ec);
    return rc;
  }
  std::string error;
  if (!solver::GameSession::Boot(opt.saveDir, error)) {
    std::fprintf(stderr, "stage_solver: %s\n", error.c_str());
    return 1;
  }
  int status = 1;

  if (!play.empty()) {
    engine::InputScript script;
    if (!script.Load(play, error) || !script.stageDungeon) {
      std::fprintf(stderr, "stage_solver: %s\n", error.empty() ? "the replay has no 'stage D S' line" : error.c_str());
      solver::GameSession::Shutdown();
      return 2;
    }
    PlayReport r = Play(*script.stageDungeon, *script.stageNumber, script.events(), true);
    std::printf("replay %s: %s at frame %ld with %d stones\n", play.c_str(), OutcomeName(r.outcome), r.frame, r.stones);
    status = r.outcome == solver::Outcome::Clear ? 0 : 1;
  } else {
    if (numbers.size() != 2) return Usage("name the dungeon and the stage");
    opt.dungeon = numbers[0];
    opt.stage = numbers[1];
    solver::SolverResult r = solver::Solve(opt);
    if (!r.found) {
      std::printf("stage %d %d: no solution (%s); %d places, %ld moves, %.1f s\n", opt.dungeon, opt.stage,
                  r.why.c_str(), r.nodesExpanded, r.aimsTried, r.seconds);
    } else {
      std::printf(
          "stage %d %d: solved with %zu jumps and %d stones, clear at frame %ld; %d places, %ld moves, %.1f s\n",
          opt.dungeon, opt.stage, r.steps.size(), r.stones, r.clearFrame, r.nodesExpanded, r.aimsTried, r.seconds);
      for (size_t i = 0; i < r.steps.size(); ++i) {
        const auto& s = r.steps[i];
        std::printf("  jump %2zu at frame %5ld (waited %3ld): %5.1f degrees, power %5.2f -> (%.2f, %.2f), stones %d\n",
                    i + 1, s.downFrame, s.wait, double(s.aim.angle), double(s.aim.power), double(s.landing.x),
                    double(s.landing.y), std::popcount(s.stones));
      }
      const std::string text = solver::ReplayText(opt, r);
      std::vector<engine::InputEvent> events;
      {
        engine::InputScript script;
        if (script.Parse(text, "replay", error)) events = script.events();
      }
      PlayReport check = Play(opt.dungeon, opt.stage, events, false);
      std::printf("  replayed in-process: %s at frame %ld with %d stones\n", OutcomeName(check.outcome), check.frame,
                  check.stones);
      bool ok = check.outcome == solver::Outcome::Clear && check.stones == solver::kStageStones;
      if (!out.empty()) {
        std::ofstream f(out);
        f << text;
        if (!f) {
          std::fprintf(stderr, "stage_solver: cannot write '%s'\n", out.c_str());
          ok = false;
        } else {
          std::printf("  wrote %s\n", out.c_str());
        }
      }
      if (ok && !game.empty() && !out.empty()) {
        std::string env = assets.empty() ? std::string() : "LEAPSTONE_EXTRA_RESOURCES='" + assets + "' ";
        std::string cmd = env + "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + game +
                          "' --headless --save-dir '" + opt.saveDir + "' --replay '" + out + "' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        std::string said;
        char buf[512];
        while (p && std::fgets(buf, sizeof buf, p)) said += buf;
        int rc = p ? ::pclose(p) : -1;
        const bool cleared = WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
        std::printf("  the game replayed it: %s", said.find("replay:") != std::string::npos
                                                      ? said.substr(said.find("replay:")).c_str()
                                                      : "(no verdict)\n");
        ok = ok && cleared;
      }
      status = ok ? 0 : 1;
    }
  }
  solver::GameSession::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(opt.saveDir, ec);
  return status;
}
