#pragma once
// The stage solver: a breadth-first search over the places where the hero
// can stand, with the set of magic stones taken so far. From every standing
// place it tries a fan of moves, each a wait (frames to stand before
// pressing: a platform coming round, a needle sinking, an enemy walking by)
// and an aim (jump direction and power), each played in the real game: a
// worker process opens the stage, plays the recorded jumps that led to that
// place (the game is deterministic, so the hero stands exactly where it stood
// before), waits, then tries each aim in a copy of that process (fork), so
// every try of one wait starts from the same frame. A move that ends with the
// hero standing still somewhere new (a new place or a new set of stones)
// becomes a node of the next depth; one that reaches the clear gate with every
// stone is the answer. The results of a depth are taken in the order of the
// places and moves, whichever worker finished first, so a stage gives the
// same replay every time. Waits are tried only on stages whose world moves
// (found by watching the stage as long as the longest wait), unless they are
// given.
//
// The processes are the WorkerPool's (WorkerPool.h); this file is the search.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Math.h"

namespace solver {

/// A jump as the player aims it: the direction of flight in degrees (90 is
/// straight up, 20 to 160) and the power (take-off speed, 2 to 10 units/s).
struct Aim {
  float angle = 90;
  float power = 5;
};

/// The pointer events of one aim: press at `down`, drag to `drag` (window
/// pixels, top-left origin) and release there.
struct Gesture {
  engine::Vec2 down;
  engine::Vec2 drag;
};

/// The drag that gives `aim` when pressed at `press` (window pixels).
Gesture GestureFor(const Aim& aim, engine::Vec2 press);
/// The four frames of one jump starting at `downFrame`: press, drag, a held
/// frame, release.
std::vector<engine::InputEvent> JumpEvents(long downFrame, const Gesture& g);
/// The frames one jump's events take (the next jump may press after them).
constexpr long kJumpFrames = 4;

/// Every stage holds three magic stones, and an answer takes them all.
constexpr int kStageStones = 3;

/// Whether a clear takes every stone of the stage: the map holds the
/// stage's three stones, the game counted three taken and each of the map's
/// stones is marked taken in `mask` (bit i for the i-th stone). A map that
/// lost a stone (covered by another object in its layout) never passes, nor
/// does a clear that the counter and the stones themselves disagree on.
inline bool TakesEveryStone(int taken, unsigned mask, int inMap) {
  return inMap == kStageStones && taken == kStageStones && std::popcount(mask) == kStageStones;
}

/// What makes two standing places one for the search: where the hero stands
/// (in cells of `cellX` x `cellY`; on a platform, the platform's fingerprint
/// `carrier` and the height in cells of kRideCell instead, since a platform
/// comes round again along its way but a column or a lift going up carries
/// the hero where the ground could not), which stones are taken, and which
/// switches are down. A place the hero stood at before a switch opened a
/// gate is a new one after: from there the way through is open.
using PlaceKey = std::tuple<long, long, unsigned, unsigned>;
/// Tiles of height one ridden place spans (a column boarded at its foot and
/// one boarded near its peak are two places: the second reaches what the
/// first, with its waits, may never). The cells end half a tile above odd
/// heights, so a hero riding level with a ledge's face never falls on an edge.
constexpr float kRideCell = 2.f;
inline PlaceKey KeyOf(engine::Vec2 at, unsigned stones, unsigned switches, uint32_t carrier, float cellX,
                      float cellY) {
  if (carrier) return {-1L - long(carrier), std::lround((at.y - 0.5f) / kRideCell), stones, switches};
  return {std::lround(at.x / cellX), std::lround(at.y / cellY), stones, switches};
}

/// "none", or the stones of `mask` by their number in the stage (bit 0 is
/// stone 1): "1", "1 and 3", "1, 2 and 3"; switches likewise.
inline std::string ListOf(unsigned mask) {
  std::vector<std::string> items;
  for (int i = 0; i < 32; ++i)
    if (mask & (1u << i)) items.push_back(std::to_string(i + 1));
  if (items.empty()) return "none";
  std::string out = items[0];
  for (size_t i = 1; i < items.size(); ++i) out += (i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

struct SolverOptions {
  int dungeon = 0;
  int stage = 0;
  std::vector<float> angles;  ///< jump directions tried, degrees
  std::vector<float> powers;  ///< powers tried
  /// Frames to stand before a jump; empty: {0} on a still stage, kMovingWaits where something moves.
  std::vector<int> waits;
  int jobs = 4;                ///< worker processes at once
  double budgetSeconds = 900;  ///< give up after this long
  int rounds = 3;              ///< searches until one finds the way: a coarse fan, the whole fan, then twice the beam
  bool coarseFirst = true;     ///< the first round tries every other direction and power
  int maxDepth = 60;           ///< jumps in a solution at most (the longest shipped way, the forest crown's, takes 40)
  int beam = 160;              ///< nodes kept per depth at most
  float cellX = 1.5f;          ///< standing places closer than this (world units) are one place
  float cellY = 0.25f;
  bool verbose = false;
  std::string saveDir;  ///< where the game's records go while solving
};

/// The waits tried on a stage whose world moves (frames, eight seconds at most):
/// close together for catching a platform in passing, far apart for
/// waiting out a platform's whole round.
inline const std::vector<int> kMovingWaits = {0, 20, 40, 70, 110, 160, 240, 360, 480};

struct SolverStep {
  Aim aim;
  long wait = 0;  ///< frames stood before the press
  Gesture gesture;
  long downFrame = 0;
  engine::Vec2 landing;  ///< where the hero stood still after it
  unsigned stones = 0;   ///< stones taken after it
  unsigned switches = 0; ///< switches down after it
};

struct SolverResult {
  bool found = false;
  std::vector<SolverStep> steps;
  long clearFrame = 0;
  int stones = 0;
  int nodesExpanded = 0;
  long aimsTried = 0;
  double seconds = 0;
  bool worldMoves = false;  ///< something in the stage moved while the hero stood at the start
  std::vector<int> waits;   ///< the waits the search tried
  int rounds = 0;           ///< searches run
  int beam = 0;             ///< the beam of the last one
  int aims = 0;             ///< the aims of the last one
  int bestStones = 0;       ///< the most stones any standing place held
  int gateStones = -1;      ///< the most stones with which the gate was reached (-1: never)
  std::string why;          ///< when not found
};

/// Searches stage `options.stage` of dungeon `options.dungeon`.
SolverResult Solve(const SolverOptions& options);

/// The replay text of a result: the `stage D S` header, then each jump's events.
std::string ReplayText(const SolverOptions& options, const SolverResult& result);

}  // namespace solver
