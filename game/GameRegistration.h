#pragma once
// One call that registers every component type of the game by name, so the
// templates and stage maps can build the game's objects.
namespace game {

/// Calls the registration function of every game folder (once is enough;
/// calling again registers the same names again).
void RegisterGameComponents();

}  // namespace game
