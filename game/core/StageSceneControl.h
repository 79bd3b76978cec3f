#pragma once
// What the game manager asks of the stage scene's controller (the component
// on the object named "StageScene"). The stage scene derives from this.

namespace game {

class StageSceneControl {
 public:
  virtual ~StageSceneControl() = default;
  /// Fades the stage and shows the clear popup.
  virtual void SetClearPopupOpen() = 0;
  /// Sets the state to Retry, rebuilds the stage and sets it up again.
  virtual void RetryStart() = 0;
  /// Plays the player's game-over animation.
  virtual void SetGameOverPlayerAnimation() = 0;
  /// Advances to the next stage and sets it up.
  virtual void NextStageStart() = 0;
  /// Shows the stones taken in this attempt (0..3 pictures).
  virtual void SetStageGetStoneSprite(int getCount) = 0;
};

}  // namespace game
