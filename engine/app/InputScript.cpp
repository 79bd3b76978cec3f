/*
 * Reads a text script of timed input and plays it back frame by frame. Load hands the file's text
 * to Parse, which builds a list of events sorted by frame and a table of frame lengths. Apply then
 * walks the list with a cursor that only moves forward, so it has to be called with rising frame
 * numbers. Plain pointer events go straight to Input, while mouse, finger, key and window events
 * go through the window callback. A click is played as a press, with its release held back for the
 * next frame.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {

namespace {

// Text from the script as it may be shown in a message: printable ASCII as
// it stands, everything else as \xNN.
std::string Shown(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Through unsigned char, since a negative char would give a negative index into `hex`. The
    // backslash is escaped as well, so a \x in the result is always an escape: a tab shows as
    // \x09.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += char(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A whole number of at most `hi`, every character a digit.
bool WholeNumber(const std::string& text, long long hi, long long& out) {
  // Short-circuiting matters here: `out` is compared only once from_chars has succeeded and filled
  // it. Trailing characters fail the middle test, so "12a" is refused.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && out >= 0 && out <= hi;
}

}  // namespace

bool InputScript::Load(const std::string& file, std::string& error) {
  std::error_code ec;
  // A directory can be opened as a stream on some systems and would then read as an empty script,
  // so it is refused by type. A missing file passes this test and fails at the open below.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    error = "input script '" + file + "' is not a file";
    return false;
  }
  std::ifstream in(file);
  if (!in) {
    error = "input script '" + file + "' cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file, error);
}

bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  // Resets the cursor along with the events, so a newly parsed script plays from its start.
  events_.clear();
  steps_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = name + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    // Cuts from the first '#' wherever it stands, so a click path cannot contain one. Lines left
    // blank are skipped but have been counted, which keeps the line numbers in messages right.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    // The header has no frame number and makes no event. It may stand on any line, and a later one
    // replaces an earlier one.
    if (first == "stage") {
      std::string d, s, extra;
      long long dn, sn;
      if (!(in >> d >> s) || !WholeNumber(d, INT32_MAX, dn) || !WholeNumber(s, INT32_MAX, sn) || (in >> extra))
        return fail("'stage' takes a dungeon and a stage number");
      stageDungeon = int(dn);
      stageNumber = int(sn);
      stageLine = lineNo;
      continue;
    }
    InputEvent ev;
    ev.line = lineNo;
    long long frame = 0;
    if (!WholeNumber(first, kMaxFrame, frame) || frame < 1)
      return fail("expected a frame number from 1 to " + std::to_string(kMaxFrame) + ", got '" + Shown(first) + "'");
    ev.frame = long(frame);
    std::string kind;
    if (!(in >> kind)) return fail("missing event after the frame number");
    if (kind == "mouse" || kind == "finger") {
      ev.mouse = true;
      ev.finger = kind == "finger";
      // Kept for the message, because the next read overwrites `kind` with the action: "5 finger
      // click Menu/Play" goes on as a click with both mouse and finger set.
      const std::string device = kind;
      if (!(in >> kind) || (kind != "down" && kind != "move" && kind != "up" && kind != "click"))
        return fail("'" + device + "' takes down, move, up or click");
    }
    // Takes the rest of the line as one value, so names with spaces inside stay whole; the '\r' of
    // a Windows line ending is trimmed too. When nothing but blanks is left, find_last_not_of
    // returns npos, npos + 1 wraps to 0 and the text becomes empty, which the callers report.
    auto restOfLine = [&in] {
      std::string rest;
      std::getline(in, rest);
      rest.erase(0, rest.find_first_not_of(" \t"));
      rest.erase(rest.find_last_not_of(" \t\r") + 1);
      return rest;
    };
    if (kind == "key") {
      ev.kind = InputEvent::Kind::Key;
      ev.path = restOfLine();
      if (ev.path.empty()) return fail("'key' needs a key name such as Escape or F11");
      events_.push_back(std::move(ev));
      continue;
    }
    if (kind == "step") {
      ev.kind = InputEvent::Kind::Step;
      std::string text, extra;
      char* end = nullptr;
      if (!(in >> text)) return fail("'step' needs the frame's length in seconds");
      const double dt = std::strtod(text.c_str(), &end);
      // Written as !(dt > 0) so that NaN is refused along with zero and negative lengths.
      if (end != text.c_str() + text.size() || !(dt > 0) || dt > kMaxStep)
        return fail("'step' takes a frame length above 0 and at most 0.1 seconds, got '" + Shown(text) + "'");
      if (in >> extra) return fail("unexpected '" + Shown(extra) + "' at the end of the line");
      ev.step = float(dt);
      // Stored twice on purpose: StepFor reads the table, where the last line for a frame wins,
      // and the event makes LastFrame count the frame.
      steps_[ev.frame] = ev.step;
      events_.push_back(std::move(ev));
      continue;
    }
    if (kind == "window") {
      ev.kind = InputEvent::Kind::Window;
      if (!(in >> ev.path)) return fail("'window' takes minimize, restore, hide, show or resize W H");
      if (ev.path == "resize") {
        if (!(in >> ev.width >> ev.height) || ev.width < 16 || ev.height < 16 || ev.width > 8192 || ev.height > 8192)
          return fail("'window resize' takes a width and a height of 16 to 8192 window pixels");
      } else if (ev.path != "minimize" && ev.path != "restore" && ev.path != "hide" && ev.path != "show") {
        return fail("'window' takes minimize, restore, hide, show or resize W H, got '" + ev.path + "'");
      }
      std::string extra;
      if (in >> extra) return fail("unexpected '" + extra + "' at the end of the line");
      events_.push_back(std::move(ev));
      continue;
    }
    if (kind == "down" || kind == "move" || kind == "up") {
      ev.kind = kind == "down"   ? InputEvent::Kind::Down
                : kind == "move" ? InputEvent::Kind::Move
                                 : InputEvent::Kind::Up;
      if (!(in >> ev.position.x >> ev.position.y))
        return fail("'" + kind + "' needs X and Y in " + (ev.mouse ? "window pixels" : "canvas units"));
    } else if (kind == "click") {
      ev.kind = InputEvent::Kind::Click;
      ev.path = restOfLine();
      if (ev.path.empty()) return fail("'click' needs an object path");
    } else {
      return fail("unknown event '" + Shown(kind) + "' (down, move, up, click)");
    }
    std::string extra;
    if (ev.kind != InputEvent::Kind::Click && (in >> extra))
      return fail("unexpected '" + Shown(extra) + "' at the end of the line");
    events_.push_back(std::move(ev));
  }
  // Apply stops at the first event of a later frame, so the list must be in order. The sort is
  // stable to keep events of one frame as written: a down and an up both on frame 5 must not
  // change places.
  std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return true;
}

float InputScript::StepFor(long frame) const {
  auto it = steps_.find(frame);
  // 0 means the script sets no length for this frame.
  return it == steps_.end() ? 0.f : it->second;
}

long InputScript::LastFrame() const {
  long last = 0;
  // A click needs one frame more for its release: a click on frame 30 makes the last frame 31.
  // That is why the whole list is searched instead of taking its last entry. An empty script gives
  // 0.
  for (auto& e : events_) last = std::max(last, e.frame + (e.kind == InputEvent::Kind::Click ? 1 : 0));
  return last;
}

bool InputScript::Apply(long frame, Input& input, const Locator& locate, std::string& error,
                        const WindowEvents& window) {
  auto releaseDue = [frame](std::vector<std::pair<long, Vec2>>& pending, const std::function<void(Vec2)>& up) {
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->first <= frame) {
        up(it->second);
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
  };
  // Releases go out before new events, so with clicks on frames 10 and 11 the first is let go
  // before the second presses down.
  releaseDue(pendingReleases_, [&input](Vec2 at) { input.FeedUp(at); });
  for (auto it = pendingMouseReleases_.begin(); it != pendingMouseReleases_.end();) {
    if (it->frame > frame) {
      ++it;
      continue;
    }
    InputEvent up;
    up.kind = InputEvent::Kind::Up;
    up.position = it->at;
    up.finger = it->finger;
    if (window) window(up);
    // erase returns the following entry, so the iterator steps forward by itself only for entries
    // that are kept. The entry goes even when there is no window callback to receive it.
    it = pendingMouseReleases_.erase(it);
  }
  // Comparing with <= also delivers events of frames that were passed over.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& ev = events_[next_++];
    // Mouse clicks are held back from this shortcut because their path must first be turned into a
    // point.
    if (ev.kind == InputEvent::Kind::Key || ev.kind == InputEvent::Kind::Window ||
        (ev.mouse && ev.kind != InputEvent::Kind::Click)) {
      if (window) window(ev);
      continue;
    }
    switch (ev.kind) {
      case InputEvent::Kind::Down:
        input.FeedDown(ev.position);
        break;
      case InputEvent::Kind::Move:
        input.FeedMove(ev.position);
        break;
      case InputEvent::Kind::Up:
        input.FeedUp(ev.position);
        break;
      case InputEvent::Kind::Click: {
        Vec2 at;
        // The path is looked up when the click plays, not when the script is parsed, so the object
        // has to be there on that frame. A failure ends the call with the later events
        // undelivered.
        if (!locate || !locate(ev.path, at)) {
          error = "input line " + std::to_string(ev.line) + ": no active object at path '" + Shown(ev.path) + "'";
          return false;
        }
        if (ev.mouse) {
          // A mouse click where the element is shown: the window maps it back.
          InputEvent down;
          down.kind = InputEvent::Kind::Down;
          down.position = at;
          down.line = ev.line;
          down.finger = ev.finger;
          if (window) window(down);
          // Counted from the frame being played, not the one in the script, so a click delivered
          // late still gets its release a frame after its press.
          pendingMouseReleases_.push_back({frame + 1, at, ev.finger});
          break;
        }
        input.FeedDown(at);
        pendingReleases_.push_back({frame + 1, at});
        break;
      }
      // Key and window events were sent on above, and a step acts through StepFor, so nothing is
      // left to do for them here.
      case InputEvent::Kind::Key:
      case InputEvent::Kind::Window:
      case InputEvent::Kind::Step:
        break;
    }
  }
  return true;
}

}  // namespace engine
