#pragma once
// GrowNeedle: a needle that grows out of a needle ground where the hero
// jumped off: after startDelay it shows its stages from the shortest to the
// longest, one every stepTime, and stays grown until the ground retracts it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stage/StageObject.h"

namespace engine {
class GameObject;
}

namespace game {

/// Which way a needle points: up out of the ground, or out of a wall.
enum class NeedleDirType { Bottom = 0, Left = 1, Right = 2 };

class GrowNeedle : public StageObject {
 public:
  const char* TypeName() const override { return "GrowNeedle"; }

  /// Starts growing at `position` (world units) pointing `dir`; false when
  /// the needle is in use (active) or not free.
  bool GrowNeedleStart(engine::Vec2 position, NeedleDirType dir);
  /// Retracts from the stage it has reached, then frees the needle.
  void ResetNeedle();
  /// Stops the routine, then removes the needle.
  void Remove() override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  engine::Routine IGrowUpdate();
  engine::Routine IResetUpdate();

  /// The stage shown now (0 .. sps.size() - 1), or -1 for none.
  int GetShownStage() const { return shown_; }

  // ---- fields, in the game's order -----------------------------------------------------
  engine::RoutineHandle routine;
  float startDelay = 0.2f;                           ///< seconds from the take-off to the first stage
  float stepTime = 0.05f;                            ///< seconds per stage
  std::vector<engine::Ref<engine::GameObject>> sps;  ///< the stages, shortest first
  bool isReady = true;                               ///< retracted and free

 private:
  void ShowOnly(int index);
  int shown_ = -1;
};

}  // namespace game
