#pragma once
// JsonDateTime: the stored form of a date-time ("RewardTimeSaveData"): a file
// time, 100-nanosecond intervals since 1 January 1601 UTC.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"
#include "game/core/RecordReader.h"

namespace game {

struct JsonDateTime {
  /// The file times a record may hold: 1601-01-01 to the end of 9999, the
  /// span a date-time can be written and subtracted in.
  static constexpr Range<std::int64_t> kSpan{0, 2'650'467'743'999'999'999};

  int64_t value = 0;  ///< file time (100 ns ticks since 1601-01-01 UTC)

  JsonDateTime() = default;
  /// The stored form of a date-time (a local one is converted to UTC first).
  explicit JsonDateTime(const engine::DateTime& t) : value(t.ToFileTime()) {}
  /// The local date-time this file time names.
  engine::DateTime ToLocalDateTime() const { return engine::DateTime::FromFileTime(value); }

  /// The stored member, with its span.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("value", r.value, kSpan);
  }
  /// The record's JSON ({"value": ...}).
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }
};

}  // namespace game
