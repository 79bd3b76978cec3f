#pragma once
// TutorialPopup: the in-stage tutorial note. Pressing a tutorial sign shows
// the sign's text from the tutorial database in a popup centred across the
// screen at the height of a point 1.5 units above the sign, following it as
// the camera moves; lifting the finger closes it. The text found for a sign
// is kept for the rest of the stage (retries included), so pressing it again
// reads nothing more. The stage scene's controller holds the popup and hands
// its tutorial operations to the functions here.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/DeviceLanguage.h"
#include "game/play/StageScene.h"
#include "game/services/TutorialTextData.h"

namespace engine {
class Camera;
}

namespace game {

class TutorialPopup {
 public:
  TutorialPopup() = delete;

  /// World units between the sign and the point the popup sits at.
  static constexpr float kAnchorRaise = 1.5f;

  using Lookup = std::function<std::optional<TutorialTextData>(int id)>;

  /// The tutorial to show for sign `id` in stage (`dungeonID`, `stageID`):
  /// the cached one when it is that stage's and that sign's, else a new
  /// look-up through `lookup` (none when the database has no such line).
  static std::optional<TutorialData> ChooseTutorialData(const std::optional<TutorialData>& cached, int id,
                                                        int dungeonID, int stageID, const Lookup& lookup);
  /// The database look-up with the current dungeon and stage of the game manager.
  static std::optional<TutorialData> GetTutorialData(int id);
  /// The text in `language` (Japanese, Korean, else English), each backslash-n a line feed.
  static std::string TextFor(const TutorialTextData& data, engine::Language language);
  /// The popup's point on the canvas (canvas units from the bottom left, y
  /// up) for a point at `viewportY` (0 bottom .. 1 top of the main camera's
  /// view) on a canvas of `canvasSize` canvas units.
  static engine::Vec2 PopupPoint(float viewportY, engine::Vec2 canvasSize);
  /// Height of a world point in the camera's view: 0 at its bottom edge, 1 at its top.
  static float ViewportY(const engine::Camera& camera, engine::Vec2 world);

  /// Shows tutorial `id` at the sign `target` (the player's press on a sign).
  static void SetTutorialData(StageScene& scene, int id, engine::Transform& target);
  /// Closes the popup (the press was released).
  static void TutorialDisable(StageScene& scene);
  /// Every frame, at once: keeps the popup at the height of the point above `target`.
  static engine::Routine ITutorialPopupUpdate(StageScene& scene, engine::Ref<engine::GameObject> target);

  /// Tests only: look-ups go through `lookup` instead of the database (null restores it).
  static void SetLookupForTest(Lookup lookup);

  /// Builds the hidden popup (parchment note with its label) on the play
  /// screen's canvas and fills the stage scene's tutorial fields.
  static void Build(engine::GameObject& canvas, StageScene& scene);

 private:
  static Lookup DatabaseLookup();
  static void Place(StageScene& scene, engine::Vec2 anchorWorld);
  static inline Lookup lookupOverride_;
};

}  // namespace game
