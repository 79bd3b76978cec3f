#pragma once
// WindowState: the window's size, position and full-screen state, kept in
// "window.json" beside prefs.json so the next start opens the window where
// the player left it. Not one of the game's records: a missing or broken
// file only means the window opens at its default place (one log line).
#include <optional>
#include <string>

namespace engine {

struct WindowState {
  static constexpr const char* kFileName = "window.json";

  int x = 0, y = 0;           ///< top-left corner, desktop pixels
  int width = 0, height = 0;  ///< window pixels, not counting the frame
  bool fullscreen = false;    ///< the desktop-sized full screen

  /// The state saved in `saveDir` ("" is the per-user data folder); nothing
  /// when there is no file or it cannot be used (logged).
  static std::optional<WindowState> Load(const std::string& saveDir);
  /// Writes the state to `saveDir`; false with a log line on failure.
  bool Save(const std::string& saveDir) const;

  /// Reads the file's text; nothing (with `why`) when it is not a usable state.
  static std::optional<WindowState> Parse(const std::string& text, std::string& why);
  std::string ToJson() const;
};

/// The folder of prefs.json: `saveDir`, or the per-user data folder when "".
std::string SaveFolder(const std::string& saveDir);

}  // namespace engine
