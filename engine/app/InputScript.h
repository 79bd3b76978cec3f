#pragma once
// Scripted pointer input (--input, --replay): one event a line,
//   FRAME down X Y | FRAME move X Y | FRAME up X Y   (canvas units of the
//                      720-wide logical canvas, top-left origin: the same
//                      place at every window size)
//   FRAME click PATH   press at FRAME, release a frame later, on the centre of
//                      the UI element at PATH ("Scene:path/to/obj" or "path")
//   FRAME mouse down|move|up X Y   the mouse as the window reports it, in
//                      window pixels (goes through the window-to-canvas mapping)
//   FRAME mouse click PATH   a mouse press and release (a frame later) on the
//                      window pixel where the element at PATH is shown
//   FRAME finger down|move|up X Y, FRAME finger click PATH   the same with a
//                      finger on a touch screen
//   FRAME key NAME     a key pressed and released ("Escape", "AC Back", "F11",
//                      "alt+Return"), as the keyboard would send it
//   FRAME window minimize|restore|hide|show   the window as the window system
//                      reports it (minimised, brought back) or as the game hides it
//   FRAME window resize W H   the window resized to W x H window pixels
//   FRAME step DT      the frame lasts DT seconds (0 < DT <= 0.1) instead of
//                      1/60 s headless or the real time windowed: a script
//                      plays frames as uneven as a window's
//   stage D S          (a replay's header: the stage it plays)
// '#' starts a comment. Frames count from 1, the first frame of the run, up
// to kMaxFrame. The engine reads the stage header as two whole numbers; what
// they may be is the game's to check (AppHooks::checkOptions).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;
class GameObject;

struct InputEvent {
  enum class Kind { Down, Move, Up, Click, Key, Window, Step } kind = Kind::Down;
  long frame = 0;
  Vec2 position;              ///< canvas units; window pixels when `mouse`
  std::string path;           ///< for Click; the key name for Key; the action for Window
  bool mouse = false;         ///< a window-pixel mouse event (delivered through the window)
  bool finger = false;        ///< with `mouse`: a finger on a touch screen instead
  int width = 0, height = 0;  ///< for Window resize
  float step = 0;             ///< for Step: the frame's length in seconds
  int line = 0;
};

class InputScript {
 public:
  /// The last frame a script may name: as many frames as --frames allows
  /// (about 19 days of play), so no run grows unbounded or wraps around.
  static constexpr long kMaxFrame = 100000000;

  /// Parses a script; false with `error` naming the file and line.
  bool Parse(const std::string& text, const std::string& nameForErrors, std::string& error);
  bool Load(const std::string& file, std::string& error);

  const std::vector<InputEvent>& events() const { return events_; }
  std::optional<int> stageDungeon, stageNumber;
  int stageLine = 0;  ///< the line of the stage header, for error messages
  /// Frame of the last event (a release included).
  long LastFrame() const;
  /// The longest frame a `step` line may ask for (the loop's own stall limit).
  static constexpr float kMaxStep = 0.1f;
  /// The length the script gives frame `frame` (its `step` line), or 0 when it gives none.
  float StepFor(long frame) const;

  /// Finds where a click lands: the window-pixel centre of the object at a path.
  using Locator = std::function<bool(const std::string& path, Vec2& windowPixel)>;
  /// Receives the events that go through the window (mouse, key, window);
  /// a `mouse click` arrives as its Down and, a frame later, its Up at the
  /// canvas position of the element (the receiver maps it to the window).
  using WindowEvents = std::function<void(const InputEvent&)>;
  /// Feeds this frame's events into `input` (canvas-unit pointer events) or
  /// `window`. False with `error` when a click path matches nothing.
  bool Apply(long frame, Input& input, const Locator& locate, std::string& error, const WindowEvents& window = nullptr);

 private:
  std::vector<InputEvent> events_;
  std::map<long, float> steps_;  // frame -> its scripted length
  size_t next_ = 0;
  std::vector<std::pair<long, Vec2>> pendingReleases_;
  struct WindowRelease {
    long frame;
    Vec2 at;  ///< canvas units
    bool finger;
  };
  std::vector<WindowRelease> pendingMouseReleases_;
};

}  // namespace engine
