#include "game/core/UserTimeData.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json UserTimeData::ToJson() const {
  nlohmann::ordered_json j;
  auto list = nlohmann::ordered_json::array();
  for (auto& d : dungeonTimeDatas) list.push_back(d.ToJson());
  j["dungeonTimeDatas"] = std::move(list);
  j["totalPlayTimer"] = totalPlayTimer;
  j["retryCount"] = retryCount;
  return j;
}

void UserTimeData::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  r.ReadRecords(j, "dungeonTimeDatas", dungeonTimeDatas, [](int) { return DungeonTimeData(); });
  r.Read(j, "totalPlayTimer", totalPlayTimer);
  r.Read(j, "retryCount", retryCount);
}

DungeonTimeData* UserTimeData::Dungeon(int id) {
  if (id < 0 || id >= int(dungeonTimeDatas.size())) return nullptr;
  return &dungeonTimeDatas[size_t(id)];
}

}  // namespace game
