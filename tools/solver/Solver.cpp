#include "tools/solver/Solver.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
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
// Frames the first standing place may take to appear after the stage opens.
constexpr long kStartTimeout = 240;

float Round2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return std::strtof(buf, nullptr);
}

bool Standing(const HeroView& h) {
  return h.exists && h.isGround && !h.isFall && !h.isWallHold && h.isPlayReady && h.velocity.Length() < kStillSpeed;
}

enum class Kind : int32_t { Landed, Dead, Cleared, Blocked, NoJump, Timeout, Lost };

// One tried aim as a worker reports it.
struct Wire {
  int32_t node = 0;
  int32_t aim = 0;
  Kind kind = Kind::Lost;
  float x = 0, y = 0;
  uint32_t mask = 0;
  int32_t stones = 0;
  int64_t downFrame = 0;
  int64_t endFrame = 0;
  float pressX = 0, pressY = 0;
};

struct Node {
  int parent = -1;
  int aim = -1;  // index into the aim list
  Vec2 press;
  long downFrame = 0;
  long settleFrame = 0;
  Vec2 position;
  unsigned mask = 0;
  int depth = 0;
};

struct Job {
  int node = 0;
  std::vector<int> aims;
};

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
  }
  return true;
}

class Search {
 public:
  explicit Search(const SolverOptions& o) : opt_(o) {
    for (float a : o.angles)
      for (float p : o.powers) aims_.push_back({a, p});
  }

  SolverResult Run();

 private:
  std::vector<engine::InputEvent> EventsOf(int node) const;
  bool Root(std::string& why);
  void RunWorker(const Job& job, int fd);
  Wire TryAim(GameSession& s, int node, int aim, long downFrame, Vec2 press);
  bool Accept(const Wire& w, std::vector<int>& next);
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  SolverOptions opt_;
  std::vector<Aim> aims_;
  std::vector<Node> nodes_;
  std::set<std::tuple<long, long, unsigned>> seen_;
  int stoneCount_ = 0;
  Clock::time_point start_;
  SolverResult result_;
  bool found_ = false;
  Wire win_;
};

std::vector<engine::InputEvent> Search::EventsOf(int node) const {
  std::vector<int> chain;
  for (int n = node; n > 0; n = nodes_[size_t(n)].parent) chain.push_back(n);
  std::reverse(chain.begin(), chain.end());
  std::vector<engine::InputEvent> events;
  for (int n : chain) {
    const Node& nd = nodes_[size_t(n)];
    auto ev = JumpEvents(nd.downFrame, GestureFor(aims_[size_t(nd.aim)], nd.press));
    events.insert(events.end(), ev.begin(), ev.end());
  }
  return events;
}

// Opens the stage once to find the frame at which the hero first stands.
bool Search::Root(std::string& why) {
  GameSession s;
  if (!s.Open(opt_.dungeon, opt_.stage, {})) {
    why = "the stage scene has no hero";
    return false;
  }
  int still = 0;
  while (s.frame() < kStartTimeout) {
    s.Step();
    HeroView h = s.Hero();
    still = Standing(h) ? still + 1 : 0;
    if (still >= kStillFrames) {
      stoneCount_ = s.StoneCount();  // the map is built in the scene's first frame
      if (stoneCount_ == 0) {
        why = "the stage has no magic stone";
        return false;
      }
      Node root;
      root.settleFrame = s.frame();
      root.position = h.position;
      root.mask = s.StoneMask();
      nodes_.push_back(root);
      seen_.insert({std::lround(root.position.x / opt_.cellX), std::lround(root.position.y / opt_.cellY), root.mask});
      if (opt_.verbose)
        std::fprintf(stderr, "solver: %d stones; the hero stands at (%.2f, %.2f) at frame %ld\n", stoneCount_,
                     double(h.position.x), double(h.position.y), root.settleFrame);
      return true;
    }
  }
  why = "the hero never stood still after the stage opened";
  return false;
}

Wire Search::TryAim(GameSession& s, int node, int aim, long downFrame, Vec2 press) {
  Wire w;
  w.node = node;
  w.aim = aim;
  w.downFrame = downFrame;
  w.pressX = press.x;
  w.pressY = press.y;
  const Gesture g = GestureFor(aims_[size_t(aim)], press);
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
      w.stones = s.Stones();
      return w;
    }
    if (s.frame() > downFrame + kJumpTimeout) {
      w.kind = Kind::Timeout;
      return w;
    }
    s.Step();
  }
}

// A worker process: plays the node's jumps, then tries each aim in a fork.
void Search::RunWorker(const Job& job, int fd) {
  const Node& nd = nodes_[size_t(job.node)];
  GameSession s;
  auto lost = [&](Kind kind) {
    for (int a : job.aims) {
      Wire w;
      w.node = job.node;
      w.aim = a;
      w.kind = kind;
      WriteAll(fd, &w, sizeof w);
    }
  };
  // Each worker keeps its records apart, so clears in two workers never write one file.
  if (!opt_.saveDir.empty()) {
    const std::string dir = opt_.saveDir + "/worker_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    game::GameManager::SetSaveDirectory(dir);
  }
  if (!s.Open(opt_.dungeon, opt_.stage, EventsOf(job.node))) return lost(Kind::Lost);
  s.RunTo(nd.settleFrame);
  const HeroView h = s.Hero();
  if (Vec2::Distance(h.position, nd.position) > 1e-4f || s.StoneMask() != nd.mask) {
    std::fprintf(stderr, "solver: node %d replayed to (%.4f, %.4f), not (%.4f, %.4f): the run is not deterministic\n",
                 job.node, double(h.position.x), double(h.position.y), double(nd.position.x), double(nd.position.y));
    return lost(Kind::Lost);
  }
  // A press point away from the signs and the interface; the fade may still
  // cover the screen for a few frames after the start.
  Vec2 press{-1, -1};
  for (int wait = 0; wait < 120 && press.x < 0; ++wait) {
    for (const Vec2& p : kPressPoints)
      if (!s.PressBlocked(p, kSignMargin)) {
        press = p;
        break;
      }
    if (press.x < 0) s.Step();
  }
  if (press.x < 0) return lost(Kind::Blocked);
  const long downFrame = s.frame() + 1;
  for (int a : job.aims) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return lost(Kind::Lost);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFd[0]);
      Wire w = TryAim(s, job.node, a, downFrame, press);
      WriteAll(pipeFd[1], &w, sizeof w);
      ::_exit(0);
    }
    ::close(pipeFd[1]);
    Wire w;
    w.node = job.node;
    w.aim = a;
    if (pid < 0 || !ReadAll(pipeFd[0], &w, sizeof w)) w.kind = Kind::Lost;
    ::close(pipeFd[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    if (!WriteAll(fd, &w, sizeof w)) return;
  }
}

bool Search::Accept(const Wire& w, std::vector<int>& next) {
  ++result_.aimsTried;
  if (w.kind == Kind::Cleared) {
    if (w.stones >= stoneCount_ && !found_) {
      found_ = true;
      win_ = w;
      return true;
    }
    return false;
  }
  if (w.kind != Kind::Landed) return false;
  auto key = std::make_tuple(std::lround(w.x / opt_.cellX), std::lround(w.y / opt_.cellY), w.mask);
  if (!seen_.insert(key).second) return false;
  Node n;
  n.parent = w.node;
  n.aim = w.aim;
  n.press = {w.pressX, w.pressY};
  n.downFrame = long(w.downFrame);
  n.settleFrame = long(w.endFrame);
  n.position = {w.x, w.y};
  n.mask = w.mask;
  n.depth = nodes_[size_t(w.node)].depth + 1;
  nodes_.push_back(n);
  next.push_back(int(nodes_.size()) - 1);
  return false;
}

SolverResult Search::Run() {
  start_ = Clock::now();
  std::string why;
  if (!Root(why)) {
    result_.why = why;
    result_.seconds = Elapsed();
    return result_;
  }
  std::vector<int> frontier{0};
  for (int depth = 0; depth < opt_.maxDepth && !frontier.empty() && !found_; ++depth) {
    // Nodes holding more stones, then higher up, come first when the beam is full.
    std::stable_sort(frontier.begin(), frontier.end(), [&](int a, int b) {
      const Node& na = nodes_[size_t(a)];
      const Node& nb = nodes_[size_t(b)];
      int sa = std::popcount(na.mask), sb = std::popcount(nb.mask);
      if (sa != sb) return sa > sb;
      return na.position.y > nb.position.y;
    });
    if (int(frontier.size()) > opt_.beam) frontier.resize(size_t(opt_.beam));
    if (opt_.verbose)
      std::fprintf(stderr, "solver: depth %d, %zu places, %.1f s\n", depth, frontier.size(), Elapsed());

    // Split the work so every worker has some even when few places are open.
    std::vector<Job> jobs;
    const int chunks = std::max(1, std::min(8, opt_.jobs * 2 / int(frontier.size())));
    for (int n : frontier) {
      const size_t per = (aims_.size() + size_t(chunks) - 1) / size_t(chunks);
      for (size_t at = 0; at < aims_.size(); at += per) {
        Job j;
        j.node = n;
        for (size_t i = at; i < std::min(aims_.size(), at + per); ++i) j.aims.push_back(int(i));
        jobs.push_back(std::move(j));
      }
    }
    result_.nodesExpanded += int(frontier.size());

    std::vector<int> next;
    std::vector<Wire> arrived;
    struct Running {
      pid_t pid;
      int fd;
      std::vector<char> buf;
    };
    std::vector<Running> running;
    size_t nextJob = 0;
    bool stop = false;
    while ((nextJob < jobs.size() || !running.empty())) {
      while (!stop && nextJob < jobs.size() && int(running.size()) < opt_.jobs) {
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) {
          stop = true;
          break;
        }
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
          ::close(pipeFd[0]);
          for (auto& r : running) ::close(r.fd);
          RunWorker(jobs[nextJob], pipeFd[1]);
          ::close(pipeFd[1]);
          ::_exit(0);
        }
        ::close(pipeFd[1]);
        if (pid < 0) {
          ::close(pipeFd[0]);
          stop = true;
          break;
        }
        running.push_back({pid, pipeFd[0], {}});
        ++nextJob;
      }
      if (running.empty()) break;
      std::vector<pollfd> fds;
      for (auto& r : running) fds.push_back({r.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) break;
      for (size_t i = 0; i < running.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char chunk[4096];
        ssize_t r = ::read(running[i].fd, chunk, sizeof chunk);
        if (r > 0) {
          auto& buf = running[i].buf;
          buf.insert(buf.end(), chunk, chunk + r);
          while (buf.size() >= sizeof(Wire)) {
            Wire w;
            std::memcpy(&w, buf.data(), sizeof w);
            buf.erase(buf.begin(), buf.begin() + long(sizeof w));
            arrived.push_back(w);
          }
        } else if (r == 0 || errno != EINTR) {
          ::close(running[i].fd);
          ::waitpid(running[i].pid, nullptr, 0);
          running[i].fd = -1;
        }
      }
      running.erase(std::remove_if(running.begin(), running.end(), [](const Running& r) { return r.fd < 0; }),
                    running.end());
      if (!stop && Elapsed() > opt_.budgetSeconds) stop = true;
      if (stop) {
        for (auto& r : running) {
          ::kill(r.pid, SIGKILL);
          ::close(r.fd);
          ::waitpid(r.pid, nullptr, 0);
        }
        running.clear();
        break;
      }
    }
    // The workers finish in any order; taken in the order of the places and
    // aims, the results make the same search every run.
    std::sort(arrived.begin(), arrived.end(),
              [](const Wire& a, const Wire& b) { return std::tie(a.node, a.aim) < std::tie(b.node, b.aim); });
    for (const Wire& w : arrived)
      if (Accept(w, next)) break;
    if (!found_ && Elapsed() > opt_.budgetSeconds) {
      result_.why = "the budget of " + std::to_string(int(opt_.budgetSeconds)) + " s ran out at depth " +
                    std::to_string(depth);
      break;
    }
    frontier = std::move(next);
  }

  if (found_) {
    // The winning aim becomes the last node of the path.
    Node last;
    last.parent = win_.node;
    last.aim = win_.aim;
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
      step.aim = aims_[size_t(nd.aim)];
      step.gesture = GestureFor(step.aim, nd.press);
      step.downFrame = nd.downFrame;
      step.landing = nd.position;
      step.stones = nd.mask;
      result_.steps.push_back(step);
    }
    result_.found = true;
    result_.clearFrame = long(win_.endFrame);
    result_.stones = win_.stones;
  } else if (result_.why.empty()) {
    result_.why = "no aim from any of the " + std::to_string(result_.nodesExpanded) +
                  " standing places reached the gate with every stone";
  }
  if (!found_ && opt_.verbose) {
    // Where the search got to: the highest places for each set of stones.
    std::vector<const Node*> best;
    for (const Node& n : nodes_) best.push_back(&n);
    std::stable_sort(best.begin(), best.end(), [](const Node* a, const Node* b) {
      if (std::popcount(a->mask) != std::popcount(b->mask)) return std::popcount(a->mask) > std::popcount(b->mask);
      return a->position.y > b->position.y;
    });
    std::map<std::pair<unsigned, long>, int> shown;
    for (const Node* n : best) {
      if (shown[{n->mask, std::lround(n->position.y)}]++ > 0) continue;
      std::fprintf(stderr, "solver: reached (%.2f, %.2f) with stones %x at depth %d\n", double(n->position.x),
                   double(n->position.y), n->mask, n->depth);
    }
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
  std::snprintf(line, sizeof line, "stage %d %d\n", options.dungeon, options.stage);
  out += line;
  int i = 0;
  for (const SolverStep& s : result.steps) {
    std::snprintf(line, sizeof line, "# jump %d: %.0f degrees, power %.2f\n", ++i, double(s.aim.angle),
                  double(s.aim.power));
    out += line;
    for (const engine::InputEvent& ev : JumpEvents(s.downFrame, s.gesture)) {
      const char* kind = ev.kind == engine::InputEvent::Kind::Down ? "down"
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
