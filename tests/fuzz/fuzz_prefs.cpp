// Fuzz target: the preference store reading a prefs.json, then the record
// reader reading every stored value over each record kind.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/JsonDateTime.h"
#include "game/core/MiniMapData.h"
#include "game/core/RecordReader.h"
#include "game/core/SetupData.h"
#include "game/core/UserData.h"
#include "game/core/UserTimeData.h"

// Writes the input as the preference file, opens a store on it and reads each value that parses as
// a JSON object into five kinds of record. Results are dropped: only a crash, a sanitizer report
// or a hang counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::SetLogQuiet(true), true);
  (void)quiet;
  auto dir = fuzz::WorkDir() / "save";
  // Starts from an empty folder so that no file of an earlier input affects this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / engine::PreferenceStore::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  engine::PreferenceStore store(dir.string());
  for (const std::string& key : store.Keys()) {
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    nlohmann::json j = nlohmann::json::parse(store.GetString(key), nullptr, false);
    if (j.is_discarded() || !j.is_object()) continue;
    game::RecordReader reader(key);
    game::SetupData setup(true, true);
    setup.ReadOver(j, reader);
    game::UserData user;
    user.ReadOver(j, reader);
    game::UserTimeData time;
    time.ReadOver(j, reader);
    game::MiniMapData map(1, 1);
    map.ReadOver(j, reader);
    game::JsonDateTime date;
    date.ReadOver(j, reader);
    (void)date.ToLocalDateTime();
    (void)user.ToJson();
    (void)time.ToJson();
  }
  return 0;
}
