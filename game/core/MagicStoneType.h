#pragma once
// MagicStoneType: the kind set on each magic stone of a stage layout. The
// game remembers the kind of the last stone taken; no rule depends on it.

namespace game {

enum class MagicStoneType { Normal = 0, Fire = 1, Slash = 2, Invisible = 3 };

/// The value's name ("Normal", "Fire", ...).
inline const char* ToString(MagicStoneType t) {
  switch (t) {
    case MagicStoneType::Normal:
      return "Normal";
    case MagicStoneType::Fire:
      return "Fire";
    case MagicStoneType::Slash:
      return "Slash";
    case MagicStoneType::Invisible:
      return "Invisible";
  }
  return "Normal";
}

}  // namespace game
