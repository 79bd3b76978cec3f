/*
 * Finds a dungeon's saved progress by list position, after checking the bounds.
 */
#include "game/core/UserData.h"

namespace game {

DungeonData* UserData::Dungeon(int id) {
  if (id < 0 || id >= int(dungeonDatas.size())) return nullptr;
  return &dungeonDatas[size_t(id)];
}

}  // namespace game
