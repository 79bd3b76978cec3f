/*
 * Stores both settings switches by name; reading puts stored values over the current ones, and a
 * missing member changes nothing.
 */
#include "game/core/SetupData.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json SetupData::ToJson() const {
  nlohmann::ordered_json j;
  j["isSound"] = isSound;
  j["isVibration"] = isVibration;
  return j;
}

void SetupData::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  r.Read(j, "isSound", isSound);
  r.Read(j, "isVibration", isVibration);
}

}  // namespace game
