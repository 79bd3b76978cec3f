#pragma once
// Registers the moving parts of a stage by name (path guides, moving,
// flowing, rotating, growing and breaking platforms, needles, rolling rocks)
// with their enumerations, so maps and templates can build them.
namespace game {

void RegisterMovingComponents();

}  // namespace game
