#pragma once
// StoryType: which story the story popup shows.

namespace game {

enum class StoryType { Prologue = 0, Ending = 1 };

/// The value's name ("Prologue", "Ending").
inline const char* ToString(StoryType t) { return t == StoryType::Ending ? "Ending" : "Prologue"; }

}  // namespace game
