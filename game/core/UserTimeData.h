#pragma once
// UserTimeData: play-time statistics ("UserTimeSaveData"). Not shown to the
// player.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DungeonTimeData.h"

namespace game {

class RecordReader;

struct UserTimeData {
  /// Seconds of stage play are held below this (120 days).
  static constexpr double kMaxPlayTimer = 10368000.0;

  std::vector<DungeonTimeData> dungeonTimeDatas;  ///< index = dungeon id
  double totalPlayTimer = 0;                      ///< seconds spent playing stages
  int retryCount = 0;                             ///< restarts of a stage

  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record; the dungeon list is replaced whole.
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
  /// The time record of dungeon `id`, or null when there is none.
  DungeonTimeData* Dungeon(int id);
};

}  // namespace game
