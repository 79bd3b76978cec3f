#pragma once
// MiniMapWindow: the minimap window of the play screen, its corner and its
// buttons. The window sits flush in one corner of its area, given by the
// saved MiniMapData record (x 0 left / 1 right, y 0 bottom / 1 top, isOn
// shown); the arrow buttons move it to the other side, the close buttons
// and the open button hide and show it, and every button saves the record.
// The stage scene's controller holds the window and the buttons and hands
// its map operations to the functions here.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class StageScene;
struct MiniMapData;

class MiniMapWindow {
 public:
  MiniMapWindow() = delete;

  /// Side of the square map view inside the window, canvas units.
  static constexpr float kViewSize = 280;
  /// Pixels of the camera's render target along each side.
  static constexpr int kTargetPixels = 320;
  /// Canvas units kept free at the top of the screen for the stage name and
  /// the back, retry and open buttons; the window's corners lie below it.
  static constexpr float kTopBarHeight = 190;

  /// Anchors and pivot of one axis (0 x, 1 y) at `side` (0 or 1, canvas
  /// fractions), the offset from the anchor on that axis 0.
  static void PlaceAxis(engine::ui::RectTransform& window, int axis, float side);

  /// Places the window and shows its buttons from the saved record (when the
  /// stage is set up).
  static void MiniMapInit(StageScene& scene);
  static void OnClickMapOpen(StageScene& scene);
  static void OnClickMapClose(StageScene& scene);
  static void OnClickMapLeft(StageScene& scene);
  static void OnClickMapRight(StageScene& scene);
  static void OnClickMapDown(StageScene& scene);
  static void OnClickMapUp(StageScene& scene);
  /// The map camera follows the hero again.
  static void SetMiniMapCameraTrace(StageScene& scene);

  /// Builds the window with its map view, drag surface and buttons into the
  /// play screen's interface group `group`, and the map camera as a root
  /// object of the same scene; fills the stage scene's minimap fields.
  static void Build(engine::GameObject& group, StageScene& scene);

 private:
  /// The live placement record, looked up at each use (read first when the
  /// stage scene opened before the records were).
  static MiniMapData* Record();
  static void ShowButtons(StageScene& scene, const MiniMapData& data);
  static void SetWindowShown(StageScene& scene, bool shown);
  static void Save();
  static void ClickSound(StageScene& scene);
};

}  // namespace game
