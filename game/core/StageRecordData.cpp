/*
 * Keeps each stage's fewest seconds, fewest jumps, play time and deaths in parallel arrays indexed
 * by stage, inside a list indexed by dungeon id. The recording calls check both indexes, then fill
 * up short arrays before touching an element, because stored arrays replace the constructed ones
 * whole and may be shorter than the stage count. A best time of 0 means no clear yet, and the
 * first-clear test rests on that.
 */
#include "game/core/StageRecordData.h"

#include "engine/core/Log.h"

namespace game {

namespace {
bool InStages(int stage) { return stage >= 0 && stage < Const::DUNGEON_STAGE_COUNT; }
}  // namespace

void DungeonStageRecord::ReadOver(const nlohmann::json& j, const RecordReader& reader) {
  reader.ReadFields(j, *this);
  if (PadToStageCount())
    LOG_WARN("saved record '%s': fewer than %d stages held; the missing stages read as not played yet",
             reader.key().c_str(), Const::DUNGEON_STAGE_COUNT);
}

bool DungeonStageRecord::PadToStageCount() {
  const size_t n = size_t(Const::DUNGEON_STAGE_COUNT);
  bool padded = false;
  auto pad = [&](auto& v, auto zero) {
    if (v.size() < n) {
      v.resize(n, zero);
      padded = true;
    }
  };
  pad(bestClearTimes, 0.0);
  pad(bestJumpCounts, 0);
  pad(stagePlayTimes, 0.0);
  pad(stageDeaths, 0);
  return padded;
}

// The time marks the clear because 0 jumps can be a real result.
bool DungeonStageRecord::HasBest(int stage) const {
  return InStages(stage) && size_t(stage) < bestClearTimes.size() && bestClearTimes[size_t(stage)] > 0;
}

bool StageRecordData::CompleteDungeons() {
  bool added = false;
  for (int id = int(dungeonRecords.size()); id < Const::DUNGEON_TOTAL_COUNT; ++id) {
    dungeonRecords.emplace_back(id);
    added = true;
  }
  // `|=` pads every record; a short-circuiting `||` would skip the rest after the first addition.
  for (auto& d : dungeonRecords) added |= d.PadToStageCount();
  return added;
}

DungeonStageRecord* StageRecordData::Dungeon(int id) {
  if (id < 0 || id >= int(dungeonRecords.size())) return nullptr;
  return &dungeonRecords[size_t(id)];
}

const DungeonStageRecord* StageRecordData::Dungeon(int id) const {
  if (id < 0 || id >= int(dungeonRecords.size())) return nullptr;
  return &dungeonRecords[size_t(id)];
}

// The two bests are kept apart and may come from different clears: with 10 s and 5 jumps stored, a
// clear of 12 s and 4 jumps leaves 10 and 4 and sets isNewBest. A first clear sets isFirstClear
// only.
ClearResult StageRecordData::RecordClear(int dungeon, int stage, double seconds, int jumps) {
  ClearResult result;
  result.time = seconds;
  result.jumps = jumps;
  DungeonStageRecord* d = Dungeon(dungeon);
  if (!d || !InStages(stage)) return result;
  d->PadToStageCount();
  const size_t s = size_t(stage);
  // A clear always takes some time; a zero from a broken clock is not a best.
  if (!(seconds > 0)) seconds = 1.0 / 60;
  result.time = seconds;
  result.isFirstClear = !d->HasBest(stage);
  if (result.isFirstClear) {
    d->bestClearTimes[s] = seconds;
    d->bestJumpCounts[s] = jumps;
  } else {
    if (seconds < d->bestClearTimes[s]) {
      d->bestClearTimes[s] = seconds;
      result.isNewBest = true;
    }
    if (jumps < d->bestJumpCounts[s]) {
      d->bestJumpCounts[s] = jumps;
      result.isNewBest = true;
    }
  }
  result.bestTime = d->bestClearTimes[s];
  result.bestJumps = d->bestJumpCounts[s];
  return result;
}

void StageRecordData::RecordDeath(int dungeon, int stage) {
  DungeonStageRecord* d = Dungeon(dungeon);
  if (!d || !InStages(stage)) return;
  d->PadToStageCount();
  int& n = d->stageDeaths[size_t(stage)];
  // The cap matches the range that reading accepts and keeps the count from overflowing.
  if (n < DungeonStageRecord::kMaxCount) ++n;
}

void StageRecordData::AddPlayTime(int dungeon, int stage, double seconds) {
  DungeonStageRecord* d = Dungeon(dungeon);
  // The negated test turns away NaN as well as zero and negative times.
  if (!d || !InStages(stage) || !(seconds > 0)) return;
  d->PadToStageCount();
  double& t = d->stagePlayTimes[size_t(stage)];
  if (t < DungeonStageRecord::kMaxSeconds) t += seconds;
}

}  // namespace game
