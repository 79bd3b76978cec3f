/*
 * Turns the argument list into a CommandLine in one left-to-right pass, then checks the options
 * against each other. A chain of comparisons picks the option, a small lambda fetches its value,
 * and the helpers above test numbers, sizes and times before anything is converted. The first
 * problem stops the parse, with its message in `error`. Only the form and range of values are
 * judged here; whether a file or stage exists is left to the caller.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Succeeds only when the whole text is one decimal number within lo..hi, both included. from_chars
// skips no blanks and takes no plus sign, and the p == e test refuses leftovers such as "12abc";
// empty text fails too. A number out of range has already been written to `out` when this returns
// false, so callers use `out` only after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && out >= lo && out <= hi;
}

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" fails because
// "1280x2" is not a whole number. Both sides must pass before w and h are touched, so a bad size
// leaves the defaults standing.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long a, b;
  if (!ParseInt(text.substr(0, x), 16, 8192, a) || !ParseInt(text.substr(x + 1), 16, 8192, b)) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Accepts YYYY-MM-DDTHH:MM:SS with an optional fraction and Z or +HH:MM.
bool LooksLikeIso8601(const std::string& t) {
  // The length test has to come first: the checks below index up to position 18 with no bounds
  // test of their own.
  if (t.size() < 19) return false;
  for (size_t i : {4u, 7u})
    if (t[i] != '-') return false;
  if (t[10] != 'T' && t[10] != ' ') return false;
  if (t[13] != ':' || t[16] != ':') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u})
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

const char* CommandLineUsage() {
  // Nothing ties this text to the parser's chain, so an option added there must be added here by
  // hand.
  return "usage: leapstone [--headless] [--frames N] [--input FILE] [--save-dir DIR] [--lang CODE] "
         "[--stage D S] [--screenshot FILE.png] [--dump-state FILE|-] [--trace FILE|-] [--seed N] "
         "[--clock ISO8601] [--ads finished|skipped|failed|unavailable] [--review ok|fail] [--size WxH] "
         "[--replay FILE]... [--render-all] [--map FILE.tmj [--dungeon D]] [--verbose | --quiet]";
}

// Fields are filled as the options are met, so after a false return `out` may hold part of the
// command line. An option given twice keeps its last value, except --replay, which collects.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  size_t i = 0;
  // Takes the argument after the option and moves i onto it, so the loop's own ++i then goes to
  // the next option. An argument starting with "--" counts as a missing value, but a single dash
  // is let through: "--dump-state -" works, and "--frames -5" gets as far as the range check,
  // which refuses it.
  auto value = [&](const std::string& opt, std::string& v) {
    if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0 && args[i + 1] != "-")) {
      error = opt + " needs a value";
      return false;
    }
    v = args[++i];
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames") {
      if (!value(a, v)) return false;
      // The comma operator sets the message and makes the return value false in one statement.
      // With a lower limit of 0, the default of -1 (no limit) can only be had by leaving the
      // option out.
      if (!ParseInt(v, 0, 100000000, n))
        return error = "--frames takes a whole number of frames, got '" + v + "'", false;
      out.frames = int(n);
    } else if (a == "--input") {
      if (!value(a, out.inputFile)) return false;
    } else if (a == "--save-dir") {
      if (!value(a, out.saveDir)) return false;
    } else if (a == "--lang") {
      if (!value(a, out.lang)) return false;
      if (out.lang.empty() || out.lang.size() > 16)
        return error = "--lang takes a language code such as ko, ja or en", false;
    } else if (a == "--stage") {
      std::string d, s;
      if (!value(a, d)) return false;
      // The second fetch replaces the generic message, so "--stage 1" alone says that two numbers
      // are needed.
      if (!value(a, s)) return error = "--stage takes a dungeon and a stage number", false;
      long long dn, sn;  // which dungeons and stages exist is the game's to check
      if (!ParseInt(d, 0, INT32_MAX, dn))
        return error = "--stage: dungeon must be a whole number, got '" + d + "'", false;
      if (!ParseInt(s, 0, INT32_MAX, sn))
        return error = "--stage: stage must be a whole number, got '" + s + "'", false;
      out.stageDungeon = int(dn);
      out.stageNumber = int(sn);
    } else if (a == "--screenshot") {
      if (!value(a, out.screenshot)) return false;
    } else if (a == "--dump-state") {
      if (!value(a, out.dumpState)) return false;
    } else if (a == "--trace") {
      if (!value(a, out.trace)) return false;
    } else if (a == "--seed") {
      if (!value(a, v)) return false;
      // The upper limit, 2 to the power 62, still fits the signed long long that ParseInt fills.
      if (!ParseInt(v, 0, (1LL << 62), n)) return error = "--seed takes a whole number, got '" + v + "'", false;
      out.seed = uint64_t(n);
      out.seedGiven = true;
    } else if (a == "--clock") {
      if (!value(a, out.clock)) return false;
      if (!LooksLikeIso8601(out.clock))
        return error = "--clock takes an ISO 8601 time such as 2026-01-01T12:00:00Z, got '" + out.clock + "'", false;
    } else if (a == "--ads") {
      if (!value(a, out.ads)) return false;
      if (out.ads != "finished" && out.ads != "skipped" && out.ads != "failed" && out.ads != "unavailable")
        return error = "--ads takes finished, skipped, failed or unavailable, got '" + out.ads + "'", false;
    } else if (a == "--review") {
      if (!value(a, out.review)) return false;
      if (out.review != "ok" && out.review != "fail")
        return error = "--review takes ok or fail, got '" + out.review + "'", false;
    } else if (a == "--size") {
      if (!value(a, v)) return false;
      if (!ParseSize(v, out.width, out.height))
        return error = "--size takes WIDTHxHEIGHT such as 720x1280, got '" + v + "'", false;
      out.sizeGiven = true;
    } else if (a == "--replay") {
      if (!value(a, v)) return false;
      out.replayFiles.push_back(v);
      // Only the first file lands in replayFile; the full list is in replayFiles.
      if (out.replayFile.empty()) out.replayFile = v;
    } else if (a == "--render-all") {
      out.renderAll = true;
    } else if (a == "--map") {
      if (!value(a, out.mapFile)) return false;
    } else if (a == "--dungeon") {
      if (!value(a, v)) return false;
      if (!ParseInt(v, 0, INT32_MAX, n))
        return error = "--dungeon: dungeon must be a whole number, got '" + v + "'", false;
      out.mapDungeon = int(n);
    } else if (a == "--verbose") {
      // Tested in both branches, so the clash is found whichever flag comes first.
      if (out.quiet) return error = "--verbose and --quiet cannot be used together", false;
      out.verbose = true;
    } else if (a == "--quiet") {
      if (out.verbose) return error = "--verbose and --quiet cannot be used together", false;
      out.quiet = true;
    } else if (a == "--help" || a == "-h") {
      // Help leaves by the error path: the usage text becomes the message and the result is false.
      error = CommandLineUsage();
      return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // Checks between options wait until the loop is done, so "--dungeon 3 --map a.tmj" is as good as
  // the reverse order. The optionals are tested for being set, not for their value, so dungeon 0
  // counts as given.
  if (out.mapDungeon && out.mapFile.empty()) return error = "--dungeon goes with --map", false;
  if (!out.mapFile.empty() && (out.stageDungeon || !out.replayFile.empty()))
    return error = "--map cannot be used together with --stage or --replay", false;
  if (out.replayFiles.size() > 1 && !out.screenshot.empty())
    return error = "--screenshot takes one --replay, not " + std::to_string(out.replayFiles.size()), false;
  return true;
}

}  // namespace engine
