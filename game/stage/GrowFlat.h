#pragma once
// GrowFlat: a column whose top rises to targetHeight, rests 2 s, sinks back
// to nothing, rests 2 s and rises again. Its riding surface (GrowFlatCol, on
// the top) carries the hero up and down. Placed by its foot: the column is
// one unit tall at height 0 and targetHeight + 1 at the top of its rise.
#include "game/stage/GrowingPiece.h"

namespace game {

/// The direction of a growing column: rising or sinking.
enum class GrowFlatStartType { Up = 0, Down = 1 };

class GrowFlat : public GrowingPiece {
 public:
  const char* TypeName() const override { return "GrowFlat"; }
  void DumpFields(nlohmann::ordered_json& j) const override;

  GrowFlatStartType startType = GrowFlatStartType::Up;  ///< at the start; afterwards the current direction
  float targetHeight = 3;                               ///< units of the full rise

 protected:
  float TargetLength() const override { return targetHeight; }
  void SetTargetLength(float length) override { targetHeight = length; }
  bool IsGrowing() const override { return startType == GrowFlatStartType::Up; }
  void SetGrowing(bool growing) override { startType = growing ? GrowFlatStartType::Up : GrowFlatStartType::Down; }
  void ApplyLength(float height) override;
};

}  // namespace game
