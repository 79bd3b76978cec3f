#pragma once
// StageRecordData: the player's own records per stage ("StageRecordSaveData"):
// the best clear (fewest seconds, fewest jumps) and what the stats popup
// shows, the seconds played and the deaths in each stage. Written only once
// there is something to keep; a game without it reads as no bests yet.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Const.h"
#include "game/core/RecordReader.h"

namespace game {

/// One dungeon's stage records, an element of StageRecordData.
struct DungeonStageRecord {
  /// Seconds and counts are read up to these, far beyond any real play.
  static constexpr double kMaxSeconds = 10368000.0;
  static constexpr int kMaxCount = 1'000'000'000;

  int dungeonID = 0;
  /// Fewest seconds of a clear of each stage; 0 while it has none.
  std::vector<double> bestClearTimes = std::vector<double>(Const::DUNGEON_STAGE_COUNT, 0.0);
  /// Fewest jumps of a clear of each stage; 0 while it has none.
  std::vector<int> bestJumpCounts = std::vector<int>(Const::DUNGEON_STAGE_COUNT, 0);
  /// Seconds played in each stage, every attempt counted.
  std::vector<double> stagePlayTimes = std::vector<double>(Const::DUNGEON_STAGE_COUNT, 0.0);
  /// Deaths in each stage.
  std::vector<int> stageDeaths = std::vector<int>(Const::DUNGEON_STAGE_COUNT, 0);

  DungeonStageRecord() = default;
  explicit DungeonStageRecord(int id) : dungeonID(id) {}

  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("dungeonID", r.dungeonID, Range{0, Const::DUNGEON_TOTAL_COUNT - 1});
    v("bestClearTimes", r.bestClearTimes, Range{0.0, kMaxSeconds});
    v("bestJumpCounts", r.bestJumpCounts, Range{0, kMaxCount});
    v("stagePlayTimes", r.stagePlayTimes, Range{0.0, kMaxSeconds});
    v("stageDeaths", r.stageDeaths, Range{0, kMaxCount});
  }
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record; arrays shorter than the dungeon
  /// are completed with stages that hold nothing yet.
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
  /// Completes short arrays; true when something was added.
  bool PadToStageCount();
  /// Whether stage `stage` (0-based) has a best clear.
  bool HasBest(int stage) const;
};

/// What one clear did to a stage's bests, for the clear popup.
struct ClearResult {
  double time = 0;       ///< seconds of this clear
  int jumps = 0;         ///< jumps of this clear
  double bestTime = 0;   ///< the stage's best seconds after this clear
  int bestJumps = 0;     ///< the stage's fewest jumps after this clear
  bool isNewBest = false;  ///< this clear beat an earlier best (time or jumps)
  bool isFirstClear = false;  ///< the stage had no best before
};

struct StageRecordData {
  std::vector<DungeonStageRecord> dungeonRecords;  ///< index = dungeon id

  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("dungeonRecords", r.dungeonRecords, [](int i) { return DungeonStageRecord(i); });
  }
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }

  /// One record per dungeon; true when some were added.
  bool CompleteDungeons();
  /// The records of dungeon `id`, or null.
  DungeonStageRecord* Dungeon(int id);
  const DungeonStageRecord* Dungeon(int id) const;

  /// Keeps a clear of `seconds` with `jumps` jumps: each best is replaced
  /// only by a strictly better one. Stages outside the dungeon are ignored.
  ClearResult RecordClear(int dungeon, int stage, double seconds, int jumps);
  /// One more death in a stage.
  void RecordDeath(int dungeon, int stage);
  /// Seconds played in a stage.
  void AddPlayTime(int dungeon, int stage, double seconds);
};

}  // namespace game
