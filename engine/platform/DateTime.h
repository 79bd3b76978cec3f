#pragma once
// DateTime: an instant with the kind it is read in (local or UTC), kept as a
// file time: 100-nanosecond ticks since 1601-01-01 00:00 UTC. Local fields
// use the time zone of the machine (TZ), summer time included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Calendar fields of a date-time as read on a clock.
struct CivilTime {
  int year = 1601;
  int month = 1;        ///< 1..12
  int day = 1;          ///< 1..31
  int hour = 0;         ///< 0..23
  int minute = 0;       ///< 0..59
  int second = 0;       ///< 0..59
  int millisecond = 0;  ///< 0..999
  bool operator==(const CivilTime&) const = default;
};

class DateTime {
 public:
  enum class Kind { Local, Utc };
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  /// File time of 1970-01-01 00:00 UTC.
  static constexpr int64_t kUnixEpochFileTime = 116'444'736'000'000'000;

  /// 1601-01-01 00:00 UTC.
  DateTime() = default;
  /// A local date-time from a file time (ticks since 1601, UTC).
  static DateTime FromFileTime(int64_t fileTime) { return DateTime(fileTime, Kind::Local); }
  /// A UTC date-time from a file time.
  static DateTime FromFileTimeUtc(int64_t fileTime) { return DateTime(fileTime, Kind::Utc); }
  /// The instant the local clock shows `civil`.
  static DateTime FromLocal(const CivilTime& civil);
  /// The instant a UTC clock shows `civil`.
  static DateTime FromUtc(const CivilTime& civil);
  /// Seconds since 1970-01-01 00:00 UTC, read in `kind`.
  static DateTime FromUnixSeconds(double seconds, Kind kind);
  /// "2026-01-01", "2026-01-01T12:00[:00[.250]]" with "Z" or "+09:00" (UTC),
  /// without a zone a local time. Empty for anything else.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

  /// Ticks since 1601-01-01 00:00 UTC (a local date-time is converted to UTC).
  int64_t ToFileTime() const { return ticks_; }
  /// Seconds since 1970-01-01 00:00 UTC.
  double ToUnixSeconds() const { return double(ticks_ - kUnixEpochFileTime) / kTicksPerSecond; }
  Kind kind() const { return kind_; }
  DateTime ToLocalTime() const { return DateTime(ticks_, Kind::Local); }
  DateTime ToUniversalTime() const { return DateTime(ticks_, Kind::Utc); }
  /// The calendar fields in this date-time's own kind.
  CivilTime Civil() const;
  /// This instant `seconds` later (earlier when negative).
  DateTime AddSeconds(double seconds) const;
  /// Seconds from `earlier` to this instant (negative when it is later).
  double SecondsSince(const DateTime& earlier) const { return double(ticks_ - earlier.ticks_) / kTicksPerSecond; }
  /// "2026-01-01T12:00:00.000Z" for UTC, "2026-01-01T21:00:00.000+09:00" for local.
  std::string ToIso8601() const;

  /// Instants compare regardless of kind.
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  DateTime(int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}
  int64_t ticks_ = 0;
  Kind kind_ = Kind::Utc;
};

}  // namespace engine
