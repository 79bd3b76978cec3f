#pragma once
// UserData: the player's saved progress ("UserDungeonSaveData").
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DungeonData.h"
#include "game/core/RecordReader.h"

namespace game {

struct UserData {
  bool isSeePrologue = false;             ///< the prologue was closed at least once
  bool isReview = false;                  ///< a store review flow completed
  std::vector<DungeonData> dungeonDatas;  ///< index = dungeon id
  int lastPlayDungeon = 0;                ///< the main carousel opens on it

  /// The stored members in their order, with the range of each number; the
  /// dungeon element i is read over a fresh dungeon i.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("isSeePrologue", r.isSeePrologue);
    v("isReview", r.isReview);
    v("dungeonDatas", r.dungeonDatas, [](int i) { return DungeonData(i, 0); });
    v("lastPlayDungeon", r.lastPlayDungeon, Range{0, Const::DUNGEON_TOTAL_COUNT - 1});
  }
  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record; the dungeon list is replaced whole.
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }
  /// The record of dungeon `id`, or null when there is none.
  DungeonData* Dungeon(int id);
};

}  // namespace game
