#include "game/core/DungeonData.h"

#include "engine/core/Log.h"

namespace game {

void DungeonData::ReadOver(const nlohmann::json& j, const RecordReader& reader) {
  reader.ReadFields(j, *this);
  // Arrays are stored whole, whatever their length; the stage list and the
  // clears need one entry per stage.
  const size_t stones = stageStones.size(), clears = stageClears.size();
  if (PadToStageCount())
    LOG_WARN("saved record '%s': %zu stone and %zu clear entries for %d stages; the missing stages read as not cleared",
             reader.key().c_str(), stones, clears, Const::DUNGEON_STAGE_COUNT);
}

bool DungeonData::PadToStageCount() {
  const size_t stages = size_t(Const::DUNGEON_STAGE_COUNT);
  if (stageStones.size() >= stages && stageClears.size() >= stages) return false;
  if (stageStones.size() < stages) stageStones.resize(stages, 0);
  if (stageClears.size() < stages) stageClears.resize(stages, false);
  return true;
}

}  // namespace game
