/*
 * Stores a file time as one JSON member; reading keeps the current value unless a valid integer is
 * found.
 */
#include "game/core/JsonDateTime.h"

#include "game/core/RecordReader.h"

namespace game {

nlohmann::ordered_json JsonDateTime::ToJson() const {
  nlohmann::ordered_json j;
  j["value"] = value;
  return j;
}

void JsonDateTime::ReadOver(const nlohmann::json& j, const RecordReader& r) {
  long long v = value;
  if (r.Read(j, "value", v)) value = v;
}

}  // namespace game
