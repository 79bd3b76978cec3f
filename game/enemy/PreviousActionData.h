#pragma once
// PreviousActionData: the one snapshot of an enemy's movement, taken when an
// attack interrupts it or the enemy dies, so the enemy resumes the very phase
// it was in (the same leg or pause, the same time into it).
#include "game/enemy/EnemyTypes.h"

namespace game {

struct PreviousActionData {
  EnemyStatusType statusType = EnemyStatusType::Stay;
  float stepTime = 0;  ///< phase length, seconds
  float timer = 0;     ///< time into the phase, seconds
  int previousMoveStep = 0;
  int currentMoveStep = 0;
  bool isChangeDir = false;
  bool isReverse = false;
  bool isDelayTime = false;

  /// Stores the eight values (a later save overwrites an earlier one).
  void SetData(EnemyStatusType statusType_, float stepTime_, float timer_, int previousMoveStep_, int currentMoveStep_,
               bool isChangeDir_, bool isReverse_, bool isDelayTime_) {
    statusType = statusType_;
    stepTime = stepTime_;
    timer = timer_;
    previousMoveStep = previousMoveStep_;
    currentMoveStep = currentMoveStep_;
    isChangeDir = isChangeDir_;
    isReverse = isReverse_;
    isDelayTime = isDelayTime_;
  }
};

}  // namespace game
