#include "game/core/UserData.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json UserData::ToJson() const {
  nlohmann::ordered_json j;
  j["isSeePrologue"] = isSeePrologue;
  j["isReview"] = isReview;
  auto list = nlohmann::ordered_json::array();
  for (auto& d : dungeonDatas) list.push_back(d.ToJson());
  j["dungeonDatas"] = std::move(list);
  j["lastPlayDungeon"] = lastPlayDungeon;
  return j;
}

void UserData::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  r.Read(j, "isSeePrologue", isSeePrologue);
  r.Read(j, "isReview", isReview);
  r.ReadRecords(j, "dungeonDatas", dungeonDatas, [](int i) { return DungeonData(i, 0); });
  r.Read(j, "lastPlayDungeon", lastPlayDungeon);
}

DungeonData* UserData::Dungeon(int id) {
  if (id < 0 || id >= int(dungeonDatas.size())) return nullptr;
  return &dungeonDatas[size_t(id)];
}

}  // namespace game
