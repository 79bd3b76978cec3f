/*
 * Builds two JSON views of the game's state: the live manager's own fields, and the stored text of
 * each preference key. Both look the manager up with TryInstance, so asking for a dump never makes
 * one.
 */
#include "game/core/GameStateDump.h"

#include "engine/io/PreferenceStore.h"
#include "game/core/GameManager.h"

namespace game {

nlohmann::ordered_json DumpGameState() {
  GameManager* gm = GameManager::TryInstance();
  return gm ? gm->DumpState() : nlohmann::ordered_json::object();
}

nlohmann::ordered_json DumpRecords() {
  nlohmann::ordered_json records = nlohmann::ordered_json::object();
  GameManager* gm = GameManager::TryInstance();
  if (!gm) return records;
  engine::PreferenceStore& store = gm->Store();
  for (const std::string& key : store.Keys()) {
    std::string text = store.GetString(key);
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    // The parse doesn't throw; text that fails comes back discarded and is kept as a JSON string.
    records[key] = parsed.is_discarded() ? nlohmann::ordered_json(text) : parsed;
  }
  return records;
}

}  // namespace game
