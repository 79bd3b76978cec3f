/*
 * Converts between file-time ticks, calendar fields and ISO 8601 text. Everything passes through
 * the tick count: the C library turns fields into Unix seconds and back, and the fixed
 * 1601-to-1970 distance is added or removed. The kind only selects which zone the fields are read
 * in, so changing it never moves the instant. Parsing checks the fields first, then builds a local
 * time or a UTC one shifted by the written offset.
 */
#include "engine/platform/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Rounds down, unlike plain division, so instants before 1970 split properly: -5,000,000 ticks
// give second -1 and a rest of 5,000,000 ticks, or 500 ms, never a negative rest.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool Valid(const CivilTime& c) {
  return c.year >= 1601 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
         c.day <= DaysInMonth(c.year, c.month) && c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 &&
         c.second >= 0 && c.second <= 59 && c.millisecond >= 0 && c.millisecond <= 999;
}

std::tm ToTm(const CivilTime& c) {
  std::tm t{};
  t.tm_year = c.year - 1900;
  t.tm_mon = c.month - 1;
  t.tm_mday = c.day;
  t.tm_hour = c.hour;
  t.tm_min = c.minute;
  t.tm_sec = c.second;
  // A negative value lets mktime work out whether summer time applies on that date.
  t.tm_isdst = -1;
  return t;
}

int64_t FromUnix(int64_t seconds, int millisecond) {
  return DateTime::kUnixEpochFileTime + seconds * DateTime::kTicksPerSecond + int64_t(millisecond) * 10'000;
}

// Reads `n` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
  // On failure `pos` does not move, though `out` may already hold part of the number.
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = 0; i < n; ++i) {
    char ch = s[pos + i];
    if (ch < '0' || ch > '9') return false;
    out = out * 10 + (ch - '0');
  }
  pos += n;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char ch) {
  if (pos >= s.size() || s[pos] != ch) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime DateTime::FromLocal(const CivilTime& civil) {
  std::tm t = ToTm(civil);
  std::time_t seconds = std::mktime(&t);
  return DateTime(FromUnix(int64_t(seconds), civil.millisecond), Kind::Local);
}

DateTime DateTime::FromUtc(const CivilTime& civil) {
  std::tm t = ToTm(civil);
  std::time_t seconds = timegm(&t);
  return DateTime(FromUnix(int64_t(seconds), civil.millisecond), Kind::Utc);
}

DateTime DateTime::FromUnixSeconds(double seconds, Kind kind) {
  return DateTime(kUnixEpochFileTime + int64_t(std::llround(seconds * kTicksPerSecond)), kind);
}

CivilTime DateTime::Civil() const {
  int64_t sinceUnix = ticks_ - kUnixEpochFileTime;
  std::time_t seconds = std::time_t(FloorDiv(sinceUnix, kTicksPerSecond));
  int64_t rest = sinceUnix - int64_t(seconds) * kTicksPerSecond;
  std::tm t{};
  if (kind_ == Kind::Local)
    localtime_r(&seconds, &t);
  else
    gmtime_r(&seconds, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(rest / 10'000)};
}

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(ticks_ + int64_t(std::llround(seconds * kTicksPerSecond)), kind_);
}

std::string DateTime::ToIso8601() const {
  CivilTime c = Civil();
  char zone[16] = "Z";
  if (kind_ == Kind::Local) {
    CivilTime u = ToUniversalTime().Civil();
    // The local offset is the difference of the two readings.
    int64_t offset = (int64_t(FromUtc(c).ticks_) - int64_t(FromUtc(u).ticks_)) / kTicksPerSecond / 60;
    char sign = offset < 0 ? '-' : '+';
    // The sign is already kept, so hours and minutes split from a positive number: -210 becomes
    // 210 and prints as -03:30.
    if (offset < 0) offset = -offset;
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", sign, int(offset / 60), int(offset % 60));
  }
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", c.year, c.month, c.day, c.hour, c.minute,
                c.second, c.millisecond, zone);
  return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s) {
  CivilTime c;
  size_t pos = 0;
  if (!Digits(s, pos, 4, c.year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, c.month) || !Expect(s, pos, '-') ||
      !Digits(s, pos, 2, c.day))
    return std::nullopt;
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == 't' || s[pos] == ' ')) {
    ++pos;
    if (!Digits(s, pos, 2, c.hour) || !Expect(s, pos, ':') || !Digits(s, pos, 2, c.minute)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!Digits(s, pos, 2, c.second)) return std::nullopt;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        size_t start = pos;
        int scale = 100;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
          // Each digit weighs a tenth of the one before: ".25" gives 200 + 50 = 250 ms. From the
          // fourth digit on the scale is 0, so finer digits are accepted but dropped.
          c.millisecond += (s[pos] - '0') * scale;
          scale /= 10;
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
  }
  // Checked before converting, because mktime and timegm would quietly roll February 30 over into
  // March.
  if (!Valid(c)) return std::nullopt;
  if (pos == s.size()) return FromLocal(c);
  int offsetMinutes = 0;
  if (s[pos] == 'Z' || s[pos] == 'z') {
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    int sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    int hh = 0, mm = 0;
    if (!Digits(s, pos, 2, hh)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') ++pos;
    if (pos < s.size() && !Digits(s, pos, 2, mm)) return std::nullopt;
    if (hh > 23 || mm > 59) return std::nullopt;
    offsetMinutes = sign * (hh * 60 + mm);
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  // The text shows time ahead of UTC by the offset, so it is subtracted: 12:00+09:00 goes back
  // 32,400 seconds to 03:00 UTC.
  return FromUtc(c).AddSeconds(-offsetMinutes * 60.0);
}

}  // namespace engine
