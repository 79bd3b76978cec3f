/*
 * Finds a dungeon's time record by list position, after checking the bounds.
 */
#include "game/core/UserTimeData.h"

namespace game {

DungeonTimeData* UserTimeData::Dungeon(int id) {
  if (id < 0 || id >= int(dungeonTimeDatas.size())) return nullptr;
  return &dungeonTimeDatas[size_t(id)];
}

}  // namespace game
