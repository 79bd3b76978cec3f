#pragma once
// DungeonTimeData: play time counted in one dungeon, an element of UserTimeData.
#include <nlohmann/json.hpp>

namespace game {

class RecordReader;

struct DungeonTimeData {
  double getFullStoneTime = 0;  ///< seconds played while the dungeon held fewer than 300 stones
  double allClearTime = 0;      ///< seconds played while fewer than 100 of its stages were cleared

  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
};

}  // namespace game
