#pragma once
// GameSession: the real game, headless and in-process, playing one stage the
// way `leapstone --headless --replay FILE` does: the same systems in the same
// order, the same seed, the same stage scene opened at frame 0 and frames of
// exactly 1/60 s fed from a list of pointer events. Only drawing is left out
// (the world and the interface are never rasterised), which changes nothing
// the game reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class RenderDevice;
}  // namespace engine

namespace solver {

/// What the solver reads of the hero after a frame.
struct HeroView {
  bool exists = false;
  engine::Vec2 position;  ///< world units, the point at its feet
  engine::Vec2 velocity;  ///< units per second
  bool isGround = false;
  bool isFall = false;
  bool isJumping = false;
  bool isWallHold = false;
  bool isPlayReady = false;
  bool isTutorialOpened = false;
  bool isCarried = false;  ///< attached to something that carries it (a moving platform)
  uint32_t carrier = 0;    ///< a fingerprint of the carrier's name (0: none)
};

enum class Outcome { Playing, GameOver, Clear };

class GameSession {
 public:
  /// Opens SDL (offscreen video, dummy audio) and the headless render device
  /// that sprites load through, once per process; `saveDir` receives the
  /// records a clear writes. False with `error` on failure.
  static bool Boot(const std::string& saveDir, std::string& error);
  /// Boot with a canvas of `width` x `height` pixels instead of the
  /// replay's 720 x 1280 (the overview picture draws the whole stage on one).
  static bool Boot(const std::string& saveDir, int width, int height, std::string& error);
  /// Closes what Boot opened.
  static void Shutdown();

  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// A fresh engine with the stage scene on stage `stage` of dungeon `dungeon`
  /// (frame 0 of a run); events (frames from 1) are fed as their frames come.
  bool Open(int dungeon, int stage, std::vector<engine::InputEvent> events);
  /// Adds events to feed later (their frames must not have run yet).
  void AddEvents(const std::vector<engine::InputEvent>& events);
  /// Runs one frame of 1/60 s.
  void Step();
  /// Runs frames until frame `frame` has run.
  void RunTo(long frame);

  /// The last frame that ran (0 before the first).
  long frame() const;
  HeroView Hero() const;
  Outcome Status() const;
  int Stones() const;
  /// Which of the stage's magic stones are taken: bit i for the i-th stone in tree order.
  unsigned StoneMask() const;
  /// Which of the stage's switches are down: bit i for the i-th switch in tree order.
  unsigned SwitchMask() const;
  /// How many magic stones the stage holds.
  int StoneCount() const;
  /// True when a press at window pixel `window` (top-left origin) would land
  /// on a tutorial sign or a user-interface element, or the world point under
  /// it lies within `margin` world units of a sign.
  bool PressBlocked(engine::Vec2 window, float margin) const;
  /// True when the pointer at window pixel `window` is over the interface.
  bool OverInterface(engine::Vec2 window) const;
  /// A fingerprint of where every object of the stage is and whether it is
  /// active (the hero left out): equal at two frames when nothing moved.
  uint64_t WorldSignature() const;
  /// The stage's playing rectangle: lower-left corner and size, world units.
  bool StageRect(engine::Vec2& corner, engine::Vec2& size) const;
  /// Draws the whole stage rectangle onto the canvas without the interface,
  /// with `trail` (world points, the hero's way) dotted over it, and writes
  /// it as a PNG. The canvas must have the stage's aspect (Boot's size).
  bool SaveOverview(const std::string& png, const std::vector<engine::Vec2>& trail,
                    const std::vector<engine::Vec2>& marks);

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::vector<engine::InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace solver
