#pragma once
// The command line: a contract that tests and tools depend on.
//   leapstone [--headless] [--frames N] [--input FILE] [--save-dir DIR]
//             [--lang CODE] [--stage D S] [--screenshot FILE.png]
//             [--dump-state FILE|-] [--trace FILE|-] [--seed N]
//             [--clock ISO8601] [--ads finished|skipped|failed|unavailable]
//             [--review ok|fail] [--size WxH] [--replay FILE]... [--render-all]
//             [--map FILE.tmj [--dungeon D]]
//             [--verbose | --quiet]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool headless = false;
  int frames = -1;  ///< frames to run before exiting; -1 runs until the window closes
  std::string inputFile;
  std::string saveDir;
  std::string lang;
  std::optional<int> stageDungeon, stageNumber;
  std::string screenshot;
  std::string dumpState;
  std::string trace;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string clock;               ///< ISO 8601 start of the wall clock, as given
  std::string ads;                 ///< finished, skipped, failed, unavailable, or empty
  std::string review;              ///< ok, fail, or empty
  int width = 720, height = 1280;  ///< the window's size (--size); the canvas is always 720 wide
  bool sizeGiven = false;
  std::string replayFile;                ///< the replay being played (the first, until the run moves on)
  std::vector<std::string> replayFiles;  ///< every --replay, in order: played in turn by one run
  bool renderAll = false;         ///< headless: draw every frame, not only the frames that are read
  std::string mapFile;            ///< a Tiled map played as a test stage, or empty
  std::optional<int> mapDungeon;  ///< the dungeon whose rules the map plays by (--dungeon)
  bool verbose = false;           ///< debug lines on stderr too
  bool quiet = false;             ///< only error lines on stderr
};

/// Parses argv. On a usage error returns false and sets `error` to one line.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
/// One-paragraph usage text.
const char* CommandLineUsage();

}  // namespace engine
