/*
 * Writes the placement as three members in fixed order; reading leaves a field unchanged when its
 * member is missing or mistyped.
 */
#include "game/core/MiniMapData.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json MiniMapData::ToJson() const {
  nlohmann::ordered_json j;
  j["x"] = x;
  j["y"] = y;
  j["isOn"] = isOn;
  return j;
}

void MiniMapData::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  r.Read(j, "x", x);
  r.Read(j, "y", y);
  r.Read(j, "isOn", isOn);
}

}  // namespace game
