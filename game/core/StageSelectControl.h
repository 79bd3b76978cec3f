#pragma once
// What a granted rewarded video asks of the stage list.

namespace game {

class StageSelectControl {
 public:
  virtual ~StageSelectControl() = default;
  /// Shows the stages anew (the newly opened one, a fresh count-down).
  virtual void SetListReset() = 0;
};

}  // namespace game
