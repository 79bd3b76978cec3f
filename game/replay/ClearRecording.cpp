/*
 * Turns a recorded clear into lines of text and back, and keeps a last and a best clear for each
 * stage. ToText and Parse are two ends of one format, so a change to one needs the other changed
 * too. Keep posts the text to a background writer for each file; Stored finds a file, reads it
 * through Load and Parse, and gives nothing if it is unusable or belongs to another stage.
 */
#include "game/replay/ClearRecording.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DurableFile.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/SaveWriter.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr int kFormat = 1;
constexpr float kMaxStep = 0.1f;         // the main loop's own stall limit
constexpr double kMaxAccumulator = 0.1;  // never more than a frame's worth is left unstepped
constexpr float kMaxCanvas = 100000.f;   // far beyond any window

std::string Number(double v) {
  char text[40];
  // Seventeen significant digits bring a finite double back exactly: 0.1 is written as
  // 0.10000000000000001.
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::string Number(float v) {
  char text[24];
  // Nine digits do the same for a float, so 0.1f becomes 0.100000001 and narrows back to the same
  // value.
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}

// A whole token as a finite number.
bool ReadNumber(const std::string& token, double& out) {
  if (token.empty()) return false;
  char* end = nullptr;
  out = std::strtod(token.c_str(), &end);
  // strtod stops at the first character it cannot use, so '0.5x' ends short of the token and
  // fails. 'inf' and 'nan' are read whole, hence the finite test.
  return end == token.c_str() + token.size() && std::isfinite(out);
}

bool ReadWhole(const std::string& token, long lo, long hi, long& out) {
  double v = 0;
  // The range is tested before the cast, which keeps the conversion within long. '3.0' passes as
  // 3, '3.5' does not.
  if (!ReadNumber(token, v) || v != std::floor(v) || v < double(lo) || v > double(hi)) return false;
  out = long(v);
  return true;
}

// The background writer of one recording file, made on first use.
engine::SaveWriter& WriterFor(const std::string& file) {
  // The map is static, so later posts to a file in the same run reach the same writer. The lambda
  // holds its own copy of the path, as it outlives this call.
  static std::map<std::string, std::unique_ptr<engine::SaveWriter>> writers;
  auto& w = writers[file];
  if (!w) w = std::make_unique<engine::SaveWriter>([file](const std::string& text) {
    return engine::ReplaceFileDurably(file, text);
  });
  return *w;
}

}  // namespace

std::string ClearRecording::ToText() const {
  std::string out;
  out.reserve(frames.size() * 24 + 256);
  char head[160];
  // Parse drops this line because of its '#'. The stage counts from 1 here, but from 0 in the
  // 'stage' line below.
  std::snprintf(head, sizeof head, "# Leapstone: a recorded clear of stage %d of dungeon %d, %.2f s, %d stones.\n",
                stageID + 1, dungeonID, seconds, stones);
  out += head;
  out += "recording " + std::to_string(kFormat) + "\n";
  out += "stage " + std::to_string(dungeonID) + " " + std::to_string(stageID) + "\n";
  out += "rng " + rngState + "\n";
  out += "acc " + Number(accumulator) + "\n";
  // Left out at 0; Parse does not ask for this line.
  if (aimSensitivity != 0) out += "aim " + std::to_string(aimSensitivity) + "\n";
  for (const Frame& f : frames) {
    out += Number(f.step);
    // A frame without a pointer is one number; with one it is four tokens, such as '0.0166666675
    // dh 320 480'.
    if (f.pointer) {
      const PlayerPointer& p = *f.pointer;
      out += ' ';
      if (p.down) out += 'd';
      if (p.held) out += 'h';
      if (p.up) out += 'u';
      if (p.overUI) out += 'o';
      // The '-' holds the flags' place: without it the line would split into three tokens, which
      // Parse refuses.
      if (!p.Any() && !p.overUI) out += '-';
      out += ' ' + Number(p.position.x) + ' ' + Number(p.position.y);
    }
    out += '\n';
  }
  out += "clear " + std::to_string(clearFrame) + " " + Number(seconds) + " " + Number(heroPosition.x) + " " +
         Number(heroPosition.y) + " " + std::to_string(stones) + "\n";
  return out;
}

bool ClearRecording::Parse(const std::string& text, const std::string& name, ClearRecording& out,
                           std::string& error) {
  // Filled in place of out, so a failed parse leaves the caller's recording as it was.
  ClearRecording r;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  bool sawFormat = false, sawStage = false, sawRng = false, sawAcc = false, sawClear = false;
  auto fail = [&](const std::string& why) {
    error = name + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    // Cut before the split, so a comment may also follow data. Lines left empty still count in
    // lineNo, which keeps the error messages true to the file.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (t.empty()) continue;
    // The first line with data must name the format, so an unknown one is refused before its other
    // lines are read.
    if (!sawFormat) {
      long v = 0;
      if (t[0] != "recording" || t.size() != 2 || !ReadWhole(t[1], 0, 1000, v))
        return fail("not a recorded clear (it must begin with 'recording " + std::to_string(kFormat) + "')");
      if (v != kFormat) return fail("recording format " + t[1] + " is not known (this game reads format 1)");
      sawFormat = true;
      continue;
    }
    if (sawClear) return fail("nothing may follow the 'clear' line");
    if (t[0] == "stage") {
      long d = 0, s = 0;
      if (t.size() != 3 || !ReadWhole(t[1], 0, Const::DUNGEON_TOTAL_COUNT - 1, d) ||
          !ReadWhole(t[2], 0, Const::DUNGEON_STAGE_COUNT - 1, s))
        return fail("'stage' takes a dungeon 0 to " + std::to_string(Const::DUNGEON_TOTAL_COUNT - 1) +
                    " and a stage 0 to " + std::to_string(Const::DUNGEON_STAGE_COUNT - 1));
      r.dungeonID = int(d);
      r.stageID = int(s);
      sawStage = true;
    } else if (t[0] == "rng") {
      std::string state;
      // The split took the state apart at its spaces, so it is joined again with single ones. A
      // trial generator then has to accept it before it is kept.
      for (size_t i = 1; i < t.size(); ++i) state += (i > 1 ? " " : "") + t[i];
      engine::Random probe;
      if (!probe.SetState(state)) return fail("'rng' is not a random generator's state");
      r.rngState = state;
      sawRng = true;
    } else if (t[0] == "acc") {
      double a = 0;
      if (t.size() != 2 || !ReadNumber(t[1], a) || a < 0 || a > kMaxAccumulator)
        return fail("'acc' takes the unstepped physics time, 0 to 0.1 seconds");
      r.accumulator = a;
      sawAcc = true;
    } else if (t[0] == "aim") {
      long step = 0;
      if (t.size() != 2 || !ReadWhole(t[1], 0, 2, step)) return fail("'aim' takes the aim's sensitivity step, 0 to 2");
      r.aimSensitivity = int(step);
    } else if (t[0] == "clear") {
      long frame = 0, stones = 0;
      double secs = 0, x = 0, y = 0;
      if (t.size() != 6 || !ReadWhole(t[1], 1, 100000000, frame) || !ReadNumber(t[2], secs) || secs < 0 ||
          !ReadNumber(t[3], x) || !ReadNumber(t[4], y) || !ReadWhole(t[5], 0, 3, stones))
        return fail("'clear' takes the frame, the seconds, the hero's x and y and the stones (0 to 3)");
      r.clearFrame = frame;
      r.seconds = secs;
      r.heroPosition = {float(x), float(y)};
      r.stones = int(stones);
      sawClear = true;
    } else {
      // A line with no known keyword is read as a frame, so a mistyped keyword is reported as a
      // bad frame length.
      Frame f;
      double step = 0;
      // The longest step survives the round trip: 0.1f is written as 0.100000001, just below the
      // limit, which is about 0.1000000015 as a double.
      if (!ReadNumber(t[0], step) || !(step > 0) || step > kMaxStep)
        return fail("a frame's length must be above 0 and at most 0.1 seconds, got '" + t[0] + "'");
      f.step = float(step);
      if (t.size() == 4) {
        PlayerPointer p;
        // Flags may come in any order, and a repeated one changes nothing.
        for (char c : t[1]) {
          if (c == 'd') p.down = true;
          else if (c == 'h') p.held = true;
          else if (c == 'u') p.up = true;
          else if (c == 'o') p.overUI = true;
          else if (c != '-') return fail("pointer flags are d, h, u and o, got '" + t[1] + "'");
        }
        double x = 0, y = 0;
        if (!ReadNumber(t[2], x) || !ReadNumber(t[3], y) || std::fabs(x) > kMaxCanvas || std::fabs(y) > kMaxCanvas)
          return fail("a pointer's place must be two numbers in canvas units");
        p.position = {float(x), float(y)};
        f.pointer = p;
      } else if (t.size() != 1) {
        return fail("a frame line is its length, then optionally pointer flags, x and y");
      }
      r.frames.push_back(f);
    }
  }
  if (!sawFormat) return fail("not a recorded clear (it is empty)");
  if (!sawStage || !sawRng || !sawAcc) return fail("the 'stage', 'rng' and 'acc' lines are all needed");
  if (!sawClear) return fail("the recording has no 'clear' line (it was cut short)");
  // The clear's number is one more than the count of frame lines: 300 lines need 301. This catches
  // a frame line lost or doubled in the middle, which the 'clear' line alone would not show.
  if (r.clearFrame != long(r.frames.size()) + 1)
    return fail("the clear is at frame " + std::to_string(r.clearFrame) + " but " + std::to_string(r.frames.size()) +
                " frames follow the first");
  out = std::move(r);
  return true;
}

bool ClearRecording::Load(const std::string& file, ClearRecording& out, std::string& error) {
  std::error_code ec;
  // The error code overload makes a failed lookup return false instead of throwing.
  if (!fs::is_regular_file(file, ec)) {
    error = "'" + file + "' is not a file";
    return false;
  }
  // The longest attempt kept (half an hour of frames) is a few megabytes.
  constexpr std::uintmax_t kMostBytes = 32u << 20;
  // Checked before the whole file is read into memory. If the size cannot be had, the file is not
  // refused here and the open below decides.
  if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > kMostBytes) {
    error = "'" + file + "' is " + std::to_string(size >> 20) + " MB, more than any recorded clear";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "'" + file + "' cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file, out, error);
}

// Judges by the first word outside comments and ignores the format number, so true does not mean
// that Parse will accept the file. A file that cannot be opened gives no lines and so false.
bool ClearRecording::LooksLikeRecording(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (words >> first) return first == "recording";
  }
  return false;
}

std::string ClearRecording::Folder() {
  const std::string& prefs = GameManager::Instance().Store().filePath();
  // Without a preference file there is no folder; FileFor passes the empty result on, and Stored
  // and Keep both stop at it.
  if (prefs.empty()) return "";
  return (fs::path(prefs).parent_path() / "recordings").string();
}

std::string ClearRecording::FileFor(int dungeonID, int stageID, Kind kind) {
  const std::string folder = Folder();
  if (folder.empty()) return "";
  // Dungeon 1, stage 4 gives 'D_1_S_4.best.txt' or 'D_1_S_4.last.txt', with both numbers as
  // stored, not counted from 1.
  const std::string name = "D_" + std::to_string(dungeonID) + "_S_" + std::to_string(stageID) +
                           (kind == Kind::Best ? ".best.txt" : ".last.txt");
  return (fs::path(folder) / name).string();
}

std::optional<ClearRecording> ClearRecording::Stored(int dungeonID, int stageID, Kind kind) {
  const std::string file = FileFor(dungeonID, stageID, kind);
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return std::nullopt;
  ClearRecording r;
  std::string error;
  if (!Load(file, r, error)) {
    // Said once a run: the stage list asks again whenever it is shown.
    static std::set<std::string> told;
    // The message is the key, so a different error in the same file is still logged.
    if (told.insert(error).second) LOG_WARN("recorded clear skipped: %s", error.c_str());
    return std::nullopt;
  }
  // The name alone does not settle whose clear it is: a file copied under another stage's name is
  // turned down here.
  if (r.dungeonID != dungeonID || r.stageID != stageID) {
    LOG_WARN("recorded clear skipped: '%s' holds stage %d of dungeon %d", file.c_str(), r.stageID, r.dungeonID);
    return std::nullopt;
  }
  return r;
}

bool ClearRecording::Keep(const ClearRecording& recording) {
  const std::string folder = Folder();
  if (folder.empty()) {
    LOG_WARN("recorded clear of stage %d is not kept: the records have no save folder", recording.stageID + 1);
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The folder itself is tested, since create_directories also returns false when it already
  // exists.
  if (!fs::is_directory(folder, ec)) {
    LOG_WARN("recorded clear of stage %d is not kept: folder '%s' cannot be made", recording.stageID + 1,
             folder.c_str());
    return false;
  }
  const std::string text = recording.ToText();
  engine::Engine* e = engine::Engine::TryGet();
  const uint64_t frame = e ? e->time().frameCount : 0;
  engine::Trace* trace = e ? &e->trace() : nullptr;
  const std::string stem = "recording D_" + std::to_string(recording.dungeonID) + "_S_" +
                           std::to_string(recording.stageID);
  // The last clear is replaced whatever its time; only the best is compared.
  WriterFor(FileFor(recording.dungeonID, recording.stageID, Kind::Last)).Post(text, stem + ".last", frame, trace);
  // The best posted in this run may not be on the disk yet: it is the one to beat.
  static std::map<std::string, double> postedBest;
  const std::string bestFile = FileFor(recording.dungeonID, recording.stageID, Kind::Best);
  std::optional<double> bestSeconds;
  // The posted time goes before the file's: after a clear of 12.5 s is posted, one of 13 s must
  // lose even while the file still holds 20 s.
  if (auto it = postedBest.find(bestFile); it != postedBest.end())
    bestSeconds = it->second;
  else if (std::optional<ClearRecording> best = Stored(recording.dungeonID, recording.stageID, Kind::Best))
    bestSeconds = best->seconds;
  // An equal time keeps the earlier best. A best file that Stored turns down counts as none, so
  // this clear replaces it.
  if (!bestSeconds || recording.seconds < *bestSeconds) {
    postedBest[bestFile] = recording.seconds;
    WriterFor(bestFile).Post(text, stem + ".best", frame, trace);
  }
  // True means the text was handed to the writers, not that it is on the disk.
  return true;
}

}  // namespace game
