#pragma once
// UserTimeData: play-time statistics ("UserTimeSaveData"). Not shown to the
// player.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DungeonTimeData.h"
#include "game/core/RecordReader.h"

namespace game {

struct UserTimeData {
  /// Seconds of stage play are held below this (120 days).
  static constexpr double kMaxPlayTimer = 10368000.0;
  /// Restarts are read up to this count, far from the integer's end.
  static constexpr int kMaxRetryCount = 1'000'000'000;

  std::vector<DungeonTimeData> dungeonTimeDatas;  ///< index = dungeon id
  double totalPlayTimer = 0;                      ///< seconds spent playing stages
  int retryCount = 0;                             ///< restarts of a stage

  /// The stored members in their order, with the range of each number.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("dungeonTimeDatas", r.dungeonTimeDatas, [](int) { return DungeonTimeData(); });
    v("totalPlayTimer", r.totalPlayTimer, Range{0.0, kMaxPlayTimer});
    v("retryCount", r.retryCount, Range{0, kMaxRetryCount});
  }
  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record; the dungeon list is replaced whole.
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }
  /// The time record of dungeon `id`, or null when there is none.
  DungeonTimeData* Dungeon(int id);
};

}  // namespace game
