#pragma once
// DungeonData: one dungeon's saved progress, an element of UserData.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Const.h"
#include "game/core/RecordReader.h"

namespace game {

struct DungeonData {
  /// A stage holds at most this many magic stones.
  static constexpr int kStageStones = 3;

  int dungeonID = 0;        ///< the dungeon's id (0 or 1)
  bool isOpened = false;    ///< the dungeon can be entered from the main scene
  int nextStageID = 0;      ///< highest playable stage; 100 opens every stage
  int totalClearCount = 0;  ///< stages cleared at least once, recomputed at every clear
  std::vector<int> stageStones = std::vector<int>(Const::DUNGEON_STAGE_COUNT, 0);  ///< best stones per stage, 0..3
  std::vector<bool> stageClears = std::vector<bool>(Const::DUNGEON_STAGE_COUNT, false);  ///< cleared at least once
  int totalGetStones = 0;  ///< sum of stageStones, recomputed at every clear

  DungeonData() = default;
  /// A fresh dungeon: stages 0..open playable, opened only when id is 0.
  DungeonData(int id, int open) : dungeonID(id), isOpened(id == 0), nextStageID(open) {}

  /// The stored members in their order, with the range of each number.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("dungeonID", r.dungeonID, Range{0, Const::DUNGEON_TOTAL_COUNT - 1});
    v("isOpened", r.isOpened);
    v("nextStageID", r.nextStageID, Range{0, Const::DUNGEON_STAGE_COUNT});
    v("totalClearCount", r.totalClearCount, Range{0, Const::DUNGEON_STAGE_COUNT});
    v("stageStones", r.stageStones, Range{0, kStageStones});
    v("stageClears", r.stageClears);
    v("totalGetStones", r.totalGetStones, Range{0, Const::DUNGEON_STAGE_COUNT * kStageStones});
  }
  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record (see RecordReader); a stage array
  /// shorter than the dungeon is completed with uncleared stages.
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
  /// Completes stage arrays shorter than the dungeon with uncleared stages;
  /// true when something was added.
  bool PadToStageCount();
};

}  // namespace game
