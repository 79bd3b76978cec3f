#pragma once
// UserData: the player's saved progress ("UserDungeonSaveData").
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DungeonData.h"

namespace game {

class RecordReader;

struct UserData {
  bool isSeePrologue = false;             ///< the prologue was closed at least once
  bool isReview = false;                  ///< a store review flow completed
  std::vector<DungeonData> dungeonDatas;  ///< index = dungeon id
  int lastPlayDungeon = 0;                ///< the main carousel opens on it

  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record; the dungeon list is replaced whole.
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
  /// The record of dungeon `id`, or null when there is none.
  DungeonData* Dungeon(int id);
};

}  // namespace game
