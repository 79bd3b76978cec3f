#pragma once
// The game's sections of the state dump (--dump-state).
#include <nlohmann/json.hpp>

namespace game {

/// Every GameManager field that holds a value, by name; enums by name.
/// Empty when no game manager exists.
nlohmann::ordered_json DumpGameState();
/// Each stored preference key with its JSON parsed (a text that is not JSON
/// is given as it stands).
nlohmann::ordered_json DumpRecords();

}  // namespace game
