#pragma once
// PlayerSceneLink: what the hero asks of the play screen's controller. The
// stage scene's controller derives from it; the player finds it on the scene
// object named "StageScene" when its `stageScene` field is not set.
namespace engine {
class Transform;
}

namespace game {

class PlayerSceneLink {
 public:
  virtual ~PlayerSceneLink() = default;
  /// A press hit a tutorial sign: show tutorial `tutorialID` beside `target`.
  virtual void SetTutorialData(int tutorialID, engine::Transform& target) = 0;
  /// The press on the sign was released: close the tutorial popup.
  virtual void TutorialDisable() = 0;
  /// A jump was made: the minimap camera follows the hero again.
  virtual void SetMiniMapFollowPlayer() = 0;
};

}  // namespace game
