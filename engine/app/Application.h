#pragma once
// Application: the main loop around the engine. Windowed it runs real-time
// frames until the window closes; headless (--headless) it runs frames of
// exactly 1/60 s as fast as the CPU allows, with no window on screen and no
// sound device. It owns the command line, the scripted input, the trace,
// the screenshot and the state dump.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Engine;
class RenderDevice;

class Application;

/// What the game plugs into the loop.
struct AppHooks {
  /// Checks the options and the input script's stage header against the
  /// game's own limits before anything starts. False with `error` set: a
  /// usage error (one line, exit 2).
  std::function<bool(const Application&, std::string& error)> checkOptions;
  /// Whether a --replay file is one the game reads itself (a recorded clear)
  /// rather than an input script; the game then plays it and checks its stage.
  std::function<bool(const std::string& file)> ownsReplayFile;
  /// Registers scenes and opens the first one (frame 0). False: fatal (exit 1).
  std::function<bool(Application&)> start;
  /// Adds the game's sections ("game", "player", "records") to the state dump.
  std::function<void(nlohmann::ordered_json&)> dumpState;
  /// Asked after every frame; true ends the run.
  std::function<bool(Application&)> shouldQuit;
  /// The exit status of a normal end (a replay's verdict); 0 when unset.
  std::function<int(Application&)> exitCode;
};

class Application {
 public:
  Application();
  ~Application();

  /// Runs the whole program; returns the process exit status
  /// (0 normal end, 2 usage error, 1 failed replay, fatal load error or an
  /// output (screenshot, state dump) that could not be written).
  int Run(int argc, char** argv, AppHooks hooks);

  const CommandLine& options() const { return options_; }
  const InputScript& inputScript() const { return script_; }
  Engine& engine() { return *engine_; }
  RenderDevice& device() { return *device_; }
  InputScript& inputScript() { return script_; }
  /// Ends the run after the current frame with `exitCode`.
  void RequestQuit(int exitCode) {
    quit_ = true;
    forcedExit_ = exitCode;
  }
  /// How a `click PATH` finds its point; the UI installs it.
  void SetClickLocator(InputScript::Locator locator) { locator_ = std::move(locator); }
  /// The state dump as it would be written now.
  nlohmann::ordered_json DumpState() const;

 private:
  /// Plays one run (turn `turn` of several replays): returns its exit status.
  int PlayTurn(size_t turn);
  bool Init();
  /// A fresh engine for the next turn, in the window already open.
  bool Restart();
  /// Finds the game's data (beside the binary, the environment, the build
  /// tree) and makes it the resource roots; false when there is none.
  bool UseDataRoots();
  /// A fatal load error: the log line already went out; windowed, it is shown in a box too.
  void ReportFatalError();
  void Shutdown();
  bool PumpEvents();  // false when the window asks to close
  void OnWindowEvent(uint8_t event);
  /// Minimised, hidden or sent to the background: the game stops advancing
  /// and the sound pauses; back in front, both go on where they were.
  void SetBackground(bool background);
  /// A scripted mouse, key or window event, sent as the window would send it.
  void DeliverThroughWindow(const InputEvent& ev);
  void RememberWindowedRect();
  void SaveWindowState();
  static void KeepOnADisplay(RenderDevice::Options& ro);
  bool WriteOutputs();  // false when an output could not be written

  CommandLine options_;
  AppHooks hooks_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderDevice> device_;
  InputScript script_;
  bool hasScript_ = false;
  InputScript::Locator locator_;
  bool quit_ = false;
  /// Frames a second the window's display shows (60 when it does not say).
  double DisplayRate() const;
  int forcedExit_ = -1;
  size_t turn_ = 0;
  int touchFinger_ = -1;
  bool background_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowedRect_;  // the last size and place out of full screen
};

}  // namespace engine
