#pragma once
// GrowHorizontalNeedlePlat: a bar that pushes out sideways to targetWidth
// with a needle at its tip, rests 2 s, pulls back to nothing, rests 2 s and
// pushes out again. objDirType Left makes it push toward negative x. Placed
// by its root: the bar is one unit long when pulled in.
#include "game/stage/GrowingPiece.h"

namespace game {

/// The direction of a needle bar: pushing out or pulling in.
enum class GrowHorNeedlePlatStartDirType { Push = 0, Pull = 1 };

class GrowHorizontalNeedlePlat : public GrowingPiece {
 public:
  const char* TypeName() const override { return "GrowHorizontalNeedlePlat"; }
  /// Left pushes toward negative x, with the tip mirrored.
  void Start() override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  GrowHorNeedlePlatStartDirType startType = GrowHorNeedlePlatStartDirType::Push;
  float targetWidth = 3;  ///< units of the full push
  float moveDir = 1;      ///< +1 pushes toward positive x, -1 toward negative x

 protected:
  float TargetLength() const override { return targetWidth; }
  void SetTargetLength(float length) override { targetWidth = length; }
  bool IsGrowing() const override { return startType == GrowHorNeedlePlatStartDirType::Push; }
  void SetGrowing(bool growing) override {
    startType = growing ? GrowHorNeedlePlatStartDirType::Push : GrowHorNeedlePlatStartDirType::Pull;
  }
  void ApplyLength(float width) override;
  bool MirrorsWithLength() const override { return false; }
};

}  // namespace game
