// stage_solver: finds a replay that clears a stage with every magic stone.
//
//   stage_solver D S [--out FILE] [--jobs N] [--budget SECONDS] [--beam N]
//                    [--angles FROM:TO:STEP] [--powers FROM:TO:STEP] [--game PATH] [--verbose]
//   stage_solver --play FILE [--verbose]
//
// The first form searches stage S of dungeon D (see Solver.h), writes the
// replay to FILE (the --input format with its `stage D S` header), plays it
// once more from the start to confirm it and, with --game, has the game binary
// replay it too (`PATH --headless --replay FILE`). The second form plays a
// replay in-process and tells where the hero stood after every jump.
// Exit status: 0 solved (or the replay cleared), 1 not solved, 2 usage error.
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/solver/GameSession.h"
#include "tools/solver/Solver.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr,
               "stage_solver: %s\n"
               "usage: stage_solver D S [--out FILE] [--jobs N] [--budget SECONDS] [--beam N]\n"
               "                        [--angles FROM:TO:STEP] [--powers FROM:TO:STEP] [--game PATH] [--verbose]\n"
               "       stage_solver --play FILE [--verbose]\n",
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

// Plays `events` on the stage from the start; prints each standing place
// when verbose. Returns the outcome, the stones and the last frame.
struct PlayReport {
  solver::Outcome outcome = solver::Outcome::Playing;
  int stones = 0;
  long frame = 0;
};

PlayReport Play(int dungeon, int stage, const std::vector<engine::InputEvent>& events, bool verbose) {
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
    if (verbose && standing && !wasStanding)
      std::printf("frame %5ld: stands at (%.2f, %.2f), stones %d\n", s.frame(), double(h.position.x),
                  double(h.position.y), s.Stones());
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
    case solver::Outcome::Clear: return "cleared";
    case solver::Outcome::GameOver: return "died";
    default: return "not cleared";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  solver::SolverOptions opt;
  opt.jobs = std::max(1, int(sysconf(_SC_NPROCESSORS_ONLN)) - 1);
  ParseRange("22:158:6", opt.angles);
  ParseRange("3:10:0.5", opt.powers);
  std::string out, game, play;
  std::vector<int> numbers;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
    if (a == "--out") out = value();
    else if (a == "--jobs") opt.jobs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--budget") opt.budgetSeconds = std::atof(value().c_str());
    else if (a == "--beam") opt.beam = std::max(1, std::atoi(value().c_str()));
    else if (a == "--angles") {
      if (!ParseRange(value(), opt.angles)) return Usage("--angles takes FROM:TO:STEP in degrees");
    } else if (a == "--powers") {
      if (!ParseRange(value(), opt.powers)) return Usage("--powers takes FROM:TO:STEP");
    } else if (a == "--game") game = value();
    else if (a == "--play") play = value();
    else if (a == "--verbose") opt.verbose = true;
    else if (!a.empty() && a[0] != '-') numbers.push_back(std::atoi(a.c_str()));
    else return Usage(("unknown option " + a).c_str());
  }

  char tmpl[] = "/tmp/stage_solver_XXXXXX";
  const char* saveDir = ::mkdtemp(tmpl);
  if (!saveDir) return Usage("no temporary folder for the game's records");
  opt.saveDir = saveDir;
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
      std::printf("stage %d %d: no solution (%s); %d places, %ld aims, %.1f s\n", opt.dungeon, opt.stage,
                  r.why.c_str(), r.nodesExpanded, r.aimsTried, r.seconds);
    } else {
      std::printf("stage %d %d: solved with %zu jumps and %d stones, clear at frame %ld; %d places, %ld aims, %.1f s\n",
                  opt.dungeon, opt.stage, r.steps.size(), r.stones, r.clearFrame, r.nodesExpanded, r.aimsTried,
                  r.seconds);
      for (size_t i = 0; i < r.steps.size(); ++i) {
        const auto& s = r.steps[i];
        std::printf("  jump %2zu at frame %5ld: %5.1f degrees, power %5.2f -> (%.2f, %.2f), stones %d\n", i + 1,
                    s.downFrame, double(s.aim.angle), double(s.aim.power), double(s.landing.x), double(s.landing.y),
                    std::popcount(s.stones));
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
      bool ok = check.outcome == solver::Outcome::Clear && check.stones == r.stones;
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
        std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + game + "' --headless --save-dir '" +
                          opt.saveDir + "' --replay '" + out + "' 2>&1";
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
