/*
 * Writes one dungeon's two play-time counters to JSON under their member names, and reads stored
 * values back over a record through RecordReader.
 */
#include "game/core/DungeonTimeData.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json DungeonTimeData::ToJson() const {
  nlohmann::ordered_json j;
  j["getFullStoneTime"] = getFullStoneTime;
  j["allClearTime"] = allClearTime;
  return j;
}

void DungeonTimeData::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  r.Read(j, "getFullStoneTime", getFullStoneTime);
  r.Read(j, "allClearTime", allClearTime);
}

}  // namespace game
