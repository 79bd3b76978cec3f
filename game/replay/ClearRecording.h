#pragma once
// ClearRecording: one cleared attempt as it was played, kept so it can be
// shown again exactly: the stage, the random generator's state and the
// physics clock's remainder when the attempt began, every frame's length and
// the pointer as the hero read it, and how it ended (the frame of the clear,
// its seconds, the hero's place and the stones).
//
// On the disk (text, one item a line, '#' starts a comment):
//   recording 1                  the format
//   stage D S                    dungeon and stage, 0-based
//   rng NUMBERS...               the generator's state at the attempt's start
//   acc SECONDS                  physics time not yet stepped at the start
//   aim STEP                     (optional) the aim's sensitivity step it was
//                                played at, 1 or 2; without it the normal 0
//   STEP [FLAGS X Y]             one line per frame from the attempt's second
//                                frame: its length in seconds, and when the
//                                hero read a pointer, d (went down), h
//                                (held), u (went up), o (on the interface)
//                                and where, in canvas units
//   clear FRAME SECONDS X Y STONES   the frame of the clear (the attempt's
//                                first frame is 1), the attempt's seconds,
//                                the hero's feet and the stones
// The player's recordings live in "recordings/" beside prefs.json: per
// stage the best (fewest seconds) and the last, "D_<d>_S_<s>.best.txt" and
// "D_<d>_S_<s>.last.txt", each written through a temporary file and a rename.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/player/PlayerPointer.h"

namespace game {

struct ClearRecording {
  struct Frame {
    float step = 0;  ///< seconds
    std::optional<PlayerPointer> pointer;
  };
  enum class Kind { Best, Last };

  int dungeonID = 0, stageID = 0;
  std::string rngState;
  double accumulator = 0;
  int aimSensitivity = 0;  ///< the aim's sensitivity step (AccessibilityData) it was played at
  std::vector<Frame> frames;  ///< from the attempt's second frame on
  long clearFrame = 0;        ///< 1 is the frame the attempt began in
  double seconds = 0;
  engine::Vec2 heroPosition{};
  int stones = 0;

  std::string ToText() const;
  /// Reads a recording; false with `error` ("NAME:LINE: why") when the text is not one.
  static bool Parse(const std::string& text, const std::string& name, ClearRecording& out, std::string& error);
  static bool Load(const std::string& file, ClearRecording& out, std::string& error);
  /// Whether a file begins as a recording does (its first item is "recording").
  static bool LooksLikeRecording(const std::string& file);

  /// "recordings/" in the save folder of the game's records; "" when the records have no folder.
  static std::string Folder();
  static std::string FileFor(int dungeonID, int stageID, Kind kind);
  /// The player's best or last recording of a stage, or nothing: a missing
  /// file says nothing, an unreadable one says so in one log line.
  static std::optional<ClearRecording> Stored(int dungeonID, int stageID, Kind kind);
  /// Keeps a fresh clear as the stage's last, and as its best when it took
  /// fewer seconds than the best kept (or none readable is kept). Written in
  /// the background; false when there is no folder to keep it in.
  static bool Keep(const ClearRecording& recording);
};

}  // namespace game
