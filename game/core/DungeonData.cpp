#include "game/core/DungeonData.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json DungeonData::ToJson() const {
  nlohmann::ordered_json j;
  j["dungeonID"] = dungeonID;
  j["isOpened"] = isOpened;
  j["nextStageID"] = nextStageID;
  j["totalClearCount"] = totalClearCount;
  j["stageStones"] = stageStones;
  j["stageClears"] = stageClears;
  j["totalGetStones"] = totalGetStones;
  return j;
}

void DungeonData::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  r.Read(j, "dungeonID", dungeonID);
  r.Read(j, "isOpened", isOpened);
  r.Read(j, "nextStageID", nextStageID);
  r.Read(j, "totalClearCount", totalClearCount);
  r.Read(j, "stageStones", stageStones);
  r.Read(j, "stageClears", stageClears);
  r.Read(j, "totalGetStones", totalGetStones);
}

}  // namespace game
