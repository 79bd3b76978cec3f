#pragma once
// JsonDateTime: the stored form of a date-time ("RewardTimeSaveData"): a file
// time, 100-nanosecond intervals since 1 January 1601 UTC.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"

namespace game {

class RecordReader;

struct JsonDateTime {
  int64_t value = 0;  ///< file time (100 ns ticks since 1601-01-01 UTC)

  JsonDateTime() = default;
  /// The stored form of a date-time (a local one is converted to UTC first).
  explicit JsonDateTime(const engine::DateTime& t) : value(t.ToFileTime()) {}
  /// The local date-time this file time names.
  engine::DateTime ToLocalDateTime() const { return engine::DateTime::FromFileTime(value); }

  /// The record's JSON ({"value": ...}).
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
};

}  // namespace game
