#pragma once
// DungeonTimeData: play time counted in one dungeon, an element of UserTimeData.
#include <nlohmann/json.hpp>

#include "game/core/RecordReader.h"

namespace game {

struct DungeonTimeData {
  /// Counted seconds are read within this span (a hundred years of play).
  static constexpr double kMaxCountedTime = 100.0 * 365 * 24 * 3600;

  double getFullStoneTime = 0;  ///< seconds played while the dungeon held fewer than 300 stones
  double allClearTime = 0;      ///< seconds played while fewer than 100 of its stages were cleared

  /// The stored members in their order, with the range of each number.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("getFullStoneTime", r.getFullStoneTime, Range{0.0, kMaxCountedTime});
    v("allClearTime", r.allClearTime, Range{0.0, kMaxCountedTime});
  }
  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }
};

}  // namespace game
