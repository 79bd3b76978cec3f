#include "tools/solver/Solver.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "game/core/GameManager.h"
#include "tools/solver/GameSession.h"
#include "tools/solver/WorkerPool.h"

namespace solver {

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

// The drag lengths that map to powers 2 and 10 (canvas units; one window
// pixel is one canvas unit at the replay's 720 x 1280).
constexpr float kMinDrag = 35.f;
constexpr float kMaxDrag = 175.f;
constexpr float kMinPower = 2.f;
constexpr float kMaxPower = 10.f;

// Where the finger presses: low on the screen, below the hero, away from the
// buttons at the top. The first one that lands on nothing is used.
const Vec2 kPressPoints[] = {{360, 980}, {220, 980}, {500, 980}, {360, 860}, {220, 860}, {500, 860}, {360, 1060}};
// A press this close (world units) to a tutorial sign is not risked.
constexpr float kSignMargin = 0.8f;

// Frames the hero has to stand still (speed below kStillSpeed) to count as standing.
constexpr int kStillFrames = 3;
constexpr float kStillSpeed = 0.02f;
// Frames after the release in which the hero must have left the ground.
constexpr long kTakeOffFrames = 8;
// Frames a single jump may take, landing included, before it counts as lost.
constexpr long kJumpTimeout = 600;
// Milliseconds the game process trying one aim may take to answer: an aim
// is played in far less than a second, so only a process that hangs is
// stopped (its try counts as lost and the search goes on).
constexpr int kAimTimeoutMs = 60000;
// Frames the first standing place may take to appear after the stage opens.
constexpr long kStartTimeout = 240;
// The stage is watched at the start for as long as the longest wait to tell
// whether anything in it moves: a rock dropped after a few seconds, or a
// turning ledge resting between its flips, moves later than a short watch.
int WatchFrames() { return *std::max_element(kMovingWaits.begin(), kMovingWaits.end()); }

float Round2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return std::strtof(buf, nullptr);
}

// Standing still on the ground, or riding something that carries the hero.
bool Standing(const HeroView& h) {
  return h.exists && h.isGround && !h.isFall && !h.isWallHold && h.isPlayReady &&
         (h.velocity.Length() < kStillSpeed || h.isCarried);
}

enum class Kind : int32_t { Landed, Dead, Cleared, Blocked, NoJump, Timeout, Lost, Skipped };

// One tried move as a worker reports it.
struct Wire {
  int32_t node = 0;
  int32_t move = 0;
  Kind kind = Kind::Lost;
  float x = 0, y = 0;
  uint32_t mask = 0;
  uint32_t switches = 0;  // which switches are down
  int32_t stones = 0;
  int64_t downFrame = 0;
  int64_t endFrame = 0;
  float pressX = 0, pressY = 0;
  uint32_t carrier = 0;  // what carries the hero where it landed (0: fixed ground)
};

struct Node {
  int parent = -1;
  int move = -1;  // index into the move list
  Vec2 press;
  long downFrame = 0;
  long settleFrame = 0;
  Vec2 position;
  unsigned mask = 0;
  unsigned switches = 0;  // which switches are down here
  int depth = 0;
  uint32_t carrier = 0;  // what carries the hero here (0: fixed ground)
};

// A move: stand `wait` frames, then jump with aim `aim`.
struct Move {
  int wait = 0;
  int aim = 0;
};

// One worker's share of a depth: a node and some of its moves, by wait.
struct Job {
  int node = 0;
  std::vector<int> moves;
};

class Search {
 public:
  explicit Search(const SolverOptions& o) : opt_(o) { SetAims(1); }

  SolverResult Run();

 private:
  std::vector<engine::InputEvent> EventsOf(int node) const;
  bool Root(std::string& why);
  void SetWaits(const std::vector<int>& waits);
  void SetAims(size_t every);
  bool Round(int beam);
  std::vector<Job> JobsFor(const std::vector<int>& frontier) const;
  void RunWorker(const Job& job, int fd);
  Wire TryAim(GameSession& s, int node, int move, long downFrame, Vec2 press);
  bool Accept(const Wire& w, std::vector<int>& next);
  void ReportReached() const;
  bool OutOfTime() const { return Elapsed() > opt_.budgetSeconds; }
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  SolverOptions opt_;
  std::vector<Aim> aims_;
  std::vector<Move> moves_;
  std::vector<Node> nodes_;
  std::set<PlaceKey> seen_;
  int stoneCount_ = 0;
  Clock::time_point start_;
  SolverResult result_;
  bool found_ = false;
  bool beamFull_ = false;  // a depth of this round had more places than the beam
  Wire win_;
};

std::vector<engine::InputEvent> Search::EventsOf(int node) const {
  std::vector<int> chain;
  for (int n = node; n > 0; n = nodes_[size_t(n)].parent) chain.push_back(n);
  std::reverse(chain.begin(), chain.end());
  std::vector<engine::InputEvent> events;
  for (int n : chain) {
    const Node& nd = nodes_[size_t(n)];
    auto ev = JumpEvents(nd.downFrame, GestureFor(aims_[size_t(moves_[size_t(nd.move)].aim)], nd.press));
    events.insert(events.end(), ev.begin(), ev.end());
  }
  return events;
}

// Every `every`-th direction and power of the options (the first and the
// last always among them): a coarse fan first, the whole one if that fails.
void Search::SetAims(size_t every) {
  auto pick = [every](const std::vector<float>& all) {
    std::vector<float> out;
    for (size_t i = 0; i < all.size(); i += every) out.push_back(all[i]);
    if (!all.empty() && out.back() != all.back()) out.push_back(all.back());
    return out;
  };
  aims_.clear();
  for (float a : pick(opt_.angles))
    for (float p : pick(opt_.powers)) aims_.push_back({a, p});
  if (!result_.waits.empty()) SetWaits(result_.waits);
}

void Search::SetWaits(const std::vector<int>& waits) {
  result_.waits = waits;
  moves_.clear();
  for (int w : waits)
    for (size_t a = 0; a < aims_.size(); ++a) moves_.push_back({w, int(a)});
}

// Opens the stage once to find the frame at which the hero first stands,
// then watches the stage a while to tell whether its world moves.
bool Search::Root(std::string& why) {
  GameSession s;
  if (!s.Open(opt_.dungeon, opt_.stage, {})) {
    why = "the stage scene has no hero";
    return false;
  }
  int still = 0;
  while (s.frame() < kStartTimeout && still < kStillFrames) {
    s.Step();
    still = Standing(s.Hero()) ? still + 1 : 0;
  }
  if (still < kStillFrames) {
    why = "the hero never stood still after the stage opened";
    return false;
  }
  const HeroView h = s.Hero();
  stoneCount_ = s.StoneCount();  // the map is built in the scene's first frame
  if (stoneCount_ != kStageStones) {
    why = "the map holds " + std::to_string(stoneCount_) + " magic stones, not the " + std::to_string(kStageStones) +
          " of a stage (is one covered by another object of its layout?)";
    return false;
  }
  Node root;
  root.settleFrame = s.frame();
  root.position = h.position;
  root.mask = s.StoneMask();
  root.switches = s.SwitchMask();
  nodes_.push_back(root);
  const uint64_t first = s.WorldSignature();
  for (int i = 0, watch = WatchFrames(); i < watch && !result_.worldMoves; ++i) {
    s.Step();
    result_.worldMoves = s.WorldSignature() != first;
  }
  if (!opt_.waits.empty())
    SetWaits(opt_.waits);
  else
    SetWaits(result_.worldMoves ? kMovingWaits : std::vector<int>{0});
  if (opt_.verbose)
    std::fprintf(stderr, "solver: %d stones; the hero stands at (%.2f, %.2f) at frame %ld; the world %s; %zu moves\n",
                 stoneCount_, double(h.position.x), double(h.position.y), root.settleFrame,
                 result_.worldMoves ? "moves" : "is still", moves_.size());
  return true;
}

Wire Search::TryAim(GameSession& s, int node, int move, long downFrame, Vec2 press) {
  Wire w;
  w.node = node;
  w.move = move;
  w.downFrame = downFrame;
  w.pressX = press.x;
  w.pressY = press.y;
  const Gesture g = GestureFor(aims_[size_t(moves_[size_t(move)].aim)], press);
  if (s.OverInterface(g.drag)) {
    w.kind = Kind::Blocked;
    return w;
  }
  s.AddEvents(JumpEvents(downFrame, g));
  s.RunTo(downFrame + kJumpFrames - 1);
  bool tookOff = false;
  int still = 0;
  while (true) {
    const Outcome o = s.Status();
    w.endFrame = s.frame();
    if (o == Outcome::Clear) {
      w.kind = Kind::Cleared;
      w.stones = s.Stones();
      w.mask = s.StoneMask();
      return w;
    }
    if (o == Outcome::GameOver) {
      w.kind = Kind::Dead;
      return w;
    }
    const HeroView h = s.Hero();
    if (h.isTutorialOpened) {
      w.kind = Kind::Blocked;
      return w;
    }
    if (!h.isGround || h.isJumping) tookOff = true;
    if (!tookOff && s.frame() > downFrame + kJumpFrames + kTakeOffFrames) {
      w.kind = Kind::NoJump;
      return w;
    }
    still = tookOff && Standing(h) ? still + 1 : 0;
    if (still >= kStillFrames) {
      w.kind = Kind::Landed;
      w.x = h.position.x;
      w.y = h.position.y;
      w.mask = s.StoneMask();
      w.switches = s.SwitchMask();
      w.stones = s.Stones();
      w.carrier = h.carrier;
      return w;
    }
    if (s.frame() > downFrame + kJumpTimeout) {
      w.kind = Kind::Timeout;
      return w;
    }
    s.Step();
  }
}

// A worker process: plays the node's jumps, then for each wait in turn
// stands that long and tries each of the wait's aims in a fork.
void Search::RunWorker(const Job& job, int fd) {
  const Node& nd = nodes_[size_t(job.node)];
  GameSession s;
  auto report = [&](int move, Kind kind) {
    Wire w;
    w.node = job.node;
    w.move = move;
    w.kind = kind;
    WriteAll(fd, &w, sizeof w);
  };
  auto lost = [&](size_t from, Kind kind) {
    for (size_t i = from; i < job.moves.size(); ++i) report(job.moves[i], kind);
  };
  // Each worker keeps its records apart, so clears in two workers never write one file.
  if (!opt_.saveDir.empty()) {
    const std::string dir = opt_.saveDir + "/worker_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    game::GameManager::SetSaveDirectory(dir);
  }
  if (!s.Open(opt_.dungeon, opt_.stage, EventsOf(job.node))) return lost(0, Kind::Lost);
  s.RunTo(nd.settleFrame);
  const HeroView h = s.Hero();
  if (Vec2::Distance(h.position, nd.position) > 1e-4f || s.StoneMask() != nd.mask) {
    std::fprintf(stderr, "solver: node %d replayed to (%.4f, %.4f), not (%.4f, %.4f): the run is not deterministic\n",
                 job.node, double(h.position.x), double(h.position.y), double(nd.position.x), double(nd.position.y));
    return lost(0, Kind::Lost);
  }
  // The fade may still cover the screen for a few frames after the start:
  // the first frame with a free press point is the earliest press.
  auto pressPoint = [&]() {
    for (const Vec2& p : kPressPoints)
      if (!s.PressBlocked(p, kSignMargin)) return p;
    return Vec2{-1, -1};
  };
  Vec2 press = pressPoint();
  for (int wait = 0; wait < 120 && press.x < 0; ++wait) {
    s.Step();
    press = pressPoint();
  }
  if (press.x < 0) return lost(0, Kind::Blocked);
  const long firstDown = s.frame() + 1;
  // What each aim did without a wait: from fixed ground, an aim that then
  // landed on fixed ground away from here is not tried again after a wait
  // (standing longer changes nothing on the way to ground that does not
  // move). A hero riding a platform is elsewhere after a wait: all are tried.
  std::map<int, Wire> first;
  const bool skipSettled = opt_.waits.empty() && nd.carrier == 0;
  for (size_t i = 0; i < job.moves.size(); ++i) {
    const Move& mv = moves_[size_t(job.moves[i])];
    const long downFrame = firstDown + mv.wait;
    if (mv.wait > 0 && skipSettled) {
      auto f = first.find(mv.aim);
      if (f != first.end() && f->second.kind == Kind::Landed && f->second.carrier == 0 &&
          Vec2::Distance({f->second.x, f->second.y}, nd.position) > opt_.cellX) {
        report(job.moves[i], Kind::Skipped);
        continue;
      }
    }
    // Stand until the frame before the press; the world may end the run meanwhile.
    while (s.frame() < downFrame - 1 && s.Status() == Outcome::Playing) s.Step();
    if (s.Status() != Outcome::Playing) return lost(i, Kind::Dead);
    if (!Standing(s.Hero())) {
      report(job.moves[i], Kind::NoJump);
      continue;
    }
    if (mv.wait > 0) press = pressPoint();
    if (press.x < 0) {
      report(job.moves[i], Kind::Blocked);
      continue;
    }
    Wire w;
    w.node = job.node;
    w.move = job.moves[i];
    if (!RunInChild(
            sizeof w, &w,
            [&](int out) {
              const Wire tried = TryAim(s, job.node, job.moves[i], downFrame, press);
              WriteAll(out, &tried, sizeof tried);
            },
            kAimTimeoutMs))
      w.kind = Kind::Lost;
    if (mv.wait == 0) first[mv.aim] = w;
    if (!WriteAll(fd, &w, sizeof w)) return;
  }
}

bool Search::Accept(const Wire& w, std::vector<int>& next) {
  if (w.kind == Kind::Skipped) return false;
  ++result_.aimsTried;
  if (w.kind == Kind::Cleared) {
    result_.gateStones = std::max(result_.gateStones, int(w.stones));
    if (TakesEveryStone(w.stones, w.mask, stoneCount_) && !found_) {
      found_ = true;
      win_ = w;
      return true;
    }
    return false;
  }
  if (w.kind != Kind::Landed) return false;
  // On fixed ground a place is where the hero stands; on a platform it is
  // the platform (it comes round again, and the waits try its moments).
  if (!seen_.insert(KeyOf({w.x, w.y}, w.mask, w.switches, w.carrier, opt_.cellX, opt_.cellY)).second) return false;
  Node n;
  n.parent = w.node;
  n.move = w.move;
  n.press = {w.pressX, w.pressY};
  n.downFrame = long(w.downFrame);
  n.settleFrame = long(w.endFrame);
  n.position = {w.x, w.y};
  n.mask = w.mask;
  n.switches = w.switches;
  n.carrier = w.carrier;
  n.depth = nodes_[size_t(w.node)].depth + 1;
  result_.bestStones = std::max(result_.bestStones, std::popcount(n.mask));
  nodes_.push_back(n);
  next.push_back(int(nodes_.size()) - 1);
  return false;
}

// Splits a depth's work so every worker has some even when few places are
// open: each job takes some of the aims with every wait, its moves in the
// order of their waits (moves_ runs wait by wait, aim by aim).
std::vector<Job> Search::JobsFor(const std::vector<int>& frontier) const {
  std::vector<Job> jobs;
  const size_t aims = aims_.size();
  const size_t chunks = size_t(std::max(1, std::min(8, opt_.jobs * 2 / int(frontier.size()))));
  const size_t per = (aims + chunks - 1) / chunks;
  for (int n : frontier)
    for (size_t at = 0; at < aims; at += per) {
      Job j;
      j.node = n;
      for (size_t w = 0; w < result_.waits.size(); ++w)
        for (size_t a = at; a < std::min(aims, at + per); ++a) j.moves.push_back(int(w * aims + a));
      jobs.push_back(std::move(j));
    }
  return jobs;
}

// One breadth-first search from the start with `beam` places kept per depth;
// true when it found the way (or the budget ran out).
bool Search::Round(int beam) {
  nodes_.resize(1);
  seen_.clear();
  const Node& root = nodes_[0];
  seen_.insert(KeyOf(root.position, root.mask, root.switches, 0, opt_.cellX, opt_.cellY));
  WorkerPool pool(opt_.jobs);
  std::vector<int> frontier{0};
  for (int depth = 0; depth < opt_.maxDepth && !frontier.empty() && !found_; ++depth) {
    // Nodes holding more stones, then with more switches down, then higher
    // up, come first when the beam is full.
    std::stable_sort(frontier.begin(), frontier.end(), [&](int a, int b) {
      const Node& na = nodes_[size_t(a)];
      const Node& nb = nodes_[size_t(b)];
      int sa = std::popcount(na.mask), sb = std::popcount(nb.mask);
      if (sa != sb) return sa > sb;
      int wa = std::popcount(na.switches), wb = std::popcount(nb.switches);
      if (wa != wb) return wa > wb;
      return na.position.y > nb.position.y;
    });
    if (int(frontier.size()) > beam) {
      frontier.resize(size_t(beam));
      beamFull_ = true;
    }
    if (opt_.verbose)
      std::fprintf(stderr, "solver: depth %d, %zu places, %d searched, %.1f s\n", depth, frontier.size(),
                   result_.nodesExpanded, Elapsed());
    const std::vector<Job> jobs = JobsFor(frontier);
    result_.nodesExpanded += int(frontier.size());
    std::vector<std::vector<char>> records;
    pool.Run(
        jobs.size(), sizeof(Wire), [&](size_t j, int fd) { RunWorker(jobs[j], fd); }, [&] { return OutOfTime(); },
        records);
    std::vector<Wire> arrived(records.size());
    for (size_t i = 0; i < records.size(); ++i) std::memcpy(&arrived[i], records[i].data(), sizeof(Wire));
    // The workers finish in any order; taken in the order of the places and
    // moves, the results make the same search every run.
    std::sort(arrived.begin(), arrived.end(),
              [](const Wire& a, const Wire& b) { return std::tie(a.node, a.move) < std::tie(b.node, b.move); });
    std::vector<int> next;
    for (const Wire& w : arrived)
      if (Accept(w, next)) break;
    if (!found_ && OutOfTime()) {
      result_.why = "the budget of " + std::to_string(int(opt_.budgetSeconds)) + " s ran out at depth " +
                    std::to_string(depth) + " of round " + std::to_string(result_.rounds);
      if (opt_.verbose) ReportReached();  // where a search that ran out of time got to
      return true;
    }
    frontier = std::move(next);
  }
  return found_;
}

// Where the search got to: the highest places for each set of stones and switches.
void Search::ReportReached() const {
  std::vector<const Node*> best;
  for (const Node& n : nodes_) best.push_back(&n);
  std::stable_sort(best.begin(), best.end(), [](const Node* a, const Node* b) {
    if (std::popcount(a->mask) != std::popcount(b->mask)) return std::popcount(a->mask) > std::popcount(b->mask);
    return a->position.y > b->position.y;
  });
  std::map<std::tuple<unsigned, unsigned, long>, int> shown;
  for (const Node* n : best) {
    if (shown[{n->mask, n->switches, std::lround(n->position.y)}]++ > 0) continue;
    std::fprintf(stderr, "solver: reached (%.2f, %.2f)%s holding stones %s, switches down %s, at depth %d\n",
                 double(n->position.x), double(n->position.y), n->carrier ? " riding" : "", ListOf(n->mask).c_str(),
                 ListOf(n->switches).c_str(), n->depth);
  }
}

SolverResult Search::Run() {
  start_ = Clock::now();
  std::string why;
  if (!Root(why)) {
    result_.why = why;
    result_.seconds = Elapsed();
    return result_;
  }
  // Round 1 tries every other direction and power; round 2 all of them;
  // each later round doubles the beam.
  int beam = opt_.beam;
  for (int r = 0; r < std::max(1, opt_.rounds); ++r) {
    const bool coarse = r == 0 && opt_.coarseFirst && opt_.rounds > 1;
    SetAims(coarse ? 2 : 1);
    if (r >= 2 || (r == 1 && !opt_.coarseFirst)) beam *= 2;
    result_.rounds = r + 1;
    result_.beam = beam;
    result_.aims = int(aims_.size());
    if (opt_.verbose)
      std::fprintf(stderr, "solver: round %d: %zu aims, %zu moves a place, a beam of %d\n", r + 1, aims_.size(),
                   moves_.size(), beam);
    beamFull_ = false;
    if (Round(beam) || OutOfTime()) break;
    if (opt_.verbose) {
      std::fprintf(stderr, "solver: round %d found no way; %.1f s\n", r + 1, Elapsed());
      ReportReached();
    }
    // A wider beam finds nothing new when no depth had more places than the beam.
    if (!beamFull_ && !coarse) break;
  }

  if (found_) {
    // The winning move becomes the last node of the path.
    Node last;
    last.parent = win_.node;
    last.move = win_.move;
    last.press = {win_.pressX, win_.pressY};
    last.downFrame = long(win_.downFrame);
    last.settleFrame = long(win_.endFrame);
    last.mask = win_.mask;
    nodes_.push_back(last);
    std::vector<int> chain;
    for (int n = int(nodes_.size()) - 1; n > 0; n = nodes_[size_t(n)].parent) chain.push_back(n);
    std::reverse(chain.begin(), chain.end());
    for (int n : chain) {
      const Node& nd = nodes_[size_t(n)];
      SolverStep step;
      step.aim = aims_[size_t(moves_[size_t(nd.move)].aim)];
      step.wait = moves_[size_t(nd.move)].wait;
      step.gesture = GestureFor(step.aim, nd.press);
      step.downFrame = nd.downFrame;
      step.landing = nd.position;
      step.stones = nd.mask;
      step.switches = nd.switches;
      result_.steps.push_back(step);
    }
    result_.found = true;
    result_.clearFrame = long(win_.endFrame);
    result_.stones = win_.stones;
  } else if (result_.why.empty()) {
    result_.why = "no move from any of the " + std::to_string(result_.nodesExpanded) +
                  " standing places reached the gate with every stone";
  }
  if (!found_) {
    result_.why += "; the most stones held at a standing place: " + std::to_string(result_.bestStones) + " of " +
                   std::to_string(kStageStones) + "; the gate was " +
                   (result_.gateStones < 0 ? std::string("never reached")
                                           : "reached with " + std::to_string(result_.gateStones) +
                                                 " at most (a clear short of every stone is no answer)");
  }
  result_.seconds = Elapsed();
  return result_;
}

}  // namespace

Gesture GestureFor(const Aim& aim, Vec2 press) {
  const float power = std::clamp(aim.power, kMinPower + 0.01f, kMaxPower);
  const float length = kMinDrag + (power - kMinPower) / (kMaxPower - kMinPower) * (kMaxDrag - kMinDrag);
  const float theta = aim.angle * engine::kDeg2Rad;
  // The finger goes the opposite way of the flight (y grows downward on the window).
  Gesture g;
  g.down = {Round2(press.x), Round2(press.y)};
  g.drag = {Round2(press.x - length * std::cos(theta)), Round2(press.y + length * std::sin(theta))};
  return g;
}

std::vector<engine::InputEvent> JumpEvents(long downFrame, const Gesture& g) {
  using K = engine::InputEvent::Kind;
  std::vector<engine::InputEvent> ev(4);
  ev[0].kind = K::Down;
  ev[0].frame = downFrame;
  ev[0].position = g.down;
  ev[1].kind = K::Move;
  ev[1].frame = downFrame + 1;
  ev[1].position = g.drag;
  ev[2].kind = K::Move;
  ev[2].frame = downFrame + 2;
  ev[2].position = g.drag;
  ev[3].kind = K::Up;
  ev[3].frame = downFrame + 3;
  ev[3].position = g.drag;
  return ev;
}

SolverResult Solve(const SolverOptions& options) {
  Search search(options);
  return search.Run();
}

std::string ReplayText(const SolverOptions& options, const SolverResult& result) {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "# Dungeon %d, stage %d: %zu jumps, clears at frame %ld with %d stones.\n",
                options.dungeon, options.stage, result.steps.size(), result.clearFrame, result.stones);
  out += line;
  out += "# Written by the stage solver (tools/solver); each jump: press, drag, hold, release.\n";
  std::string waits;
  for (int w : result.waits) waits += (waits.empty() ? "" : ",") + std::to_string(w);
  std::snprintf(line, sizeof line,
                "# Solver effort: %d places, %ld moves, %.1f s; world %s; waits %s; beam %d; %d aims; round %d\n",
                result.nodesExpanded, result.aimsTried, result.seconds, result.worldMoves ? "moves" : "still",
                waits.c_str(), result.beam, result.aims, result.rounds);
  out += line;
  std::snprintf(line, sizeof line, "stage %d %d\n", options.dungeon, options.stage);
  out += line;
  int i = 0;
  for (const SolverStep& s : result.steps) {
    if (s.wait > 0)
      std::snprintf(line, sizeof line, "# jump %d: %.0f degrees, power %.2f, after standing %ld frames\n", ++i,
                    double(s.aim.angle), double(s.aim.power), s.wait);
    else
      std::snprintf(line, sizeof line, "# jump %d: %.0f degrees, power %.2f\n", ++i, double(s.aim.angle),
                    double(s.aim.power));
    out += line;
    for (const engine::InputEvent& ev : JumpEvents(s.downFrame, s.gesture)) {
      const char* kind = ev.kind == engine::InputEvent::Kind::Down   ? "down"
                         : ev.kind == engine::InputEvent::Kind::Move ? "move"
                                                                     : "up";
      std::snprintf(line, sizeof line, "%ld %s %.2f %.2f\n", ev.frame, kind, double(ev.position.x),
                    double(ev.position.y));
      out += line;
    }
  }
  return out;
}

}  // namespace solver
