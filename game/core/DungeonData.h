#pragma once
// DungeonData: one dungeon's saved progress, an element of UserData.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Const.h"

namespace game {

class RecordReader;

struct DungeonData {
  int dungeonID = 0;        ///< the dungeon's id (0 or 1)
  bool isOpened = false;    ///< the dungeon can be entered from the main scene
  int nextStageID = 0;      ///< highest playable stage; 100 opens every stage
  int totalClearCount = 0;  ///< stages cleared at least once, recomputed at every clear
  std::vector<int> stageStones = std::vector<int>(Const::DUNGEON_STAGE_COUNT, 0);     ///< best stones per stage, 0..3
  std::vector<bool> stageClears = std::vector<bool>(Const::DUNGEON_STAGE_COUNT, false);  ///< cleared at least once
  int totalGetStones = 0;   ///< sum of stageStones, recomputed at every clear

  DungeonData() = default;
  /// A fresh dungeon: stages 0..open playable, opened only when id is 0.
  DungeonData(int id, int open) : dungeonID(id), isOpened(id == 0), nextStageID(open) {}

  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
};

}  // namespace game
