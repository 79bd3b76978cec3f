#pragma once
// The "StageScene" scene: the follow camera, the stage controller with the
// stage parent, the enemy field, the player, and the play screen's canvas
// (stage name, stone count, back and retry, the minimap window's buttons,
// the tutorial popup, the touch marker, the fade and the clear popup).
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

struct StageSceneOptions {
  bool isTestPlay = false;  ///< play testDungeonID / testStageID straight away
  int testDungeonID = 0;
  int testStageID = 0;
};

class StageSceneBuilder {
 public:
  StageSceneBuilder() = delete;
  /// Builds the scene's objects into `scene`.
  static void Build(engine::Scene& scene, const StageSceneOptions& options);
  /// Registers "StageScene" with these options.
  static void Register(engine::SceneManager& scenes, StageSceneOptions options = {});
};

}  // namespace game
