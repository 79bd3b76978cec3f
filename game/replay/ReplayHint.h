#pragma once
// ReplayHint: a way past a stage the player is stuck on, drawn from the
// stage's proven replay. After the third death in a row on a stage a small
// hint button shows beside retry (the first time ever with a short popup
// saying what it does). Pressed, it draws the replay's next jump from where
// the hero stands, as a faint guide arc and touch marker, whenever the hero
// stands where the replay stood (within kStandTolerance); standing elsewhere
// it says that the hint starts from the stage's start. It is free, and it
// never jumps for the player. The jumps are read from "Hints/D_<d>_S_<s>",
// made at build time from the replay's "jump" trace lines.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/PlayStatusType.h"

namespace engine {
class GameObject;
class LineRenderer;
class Scene;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ReplayHint : public engine::Component {
 public:
  const char* TypeName() const override { return "ReplayHint"; }

  /// One jump of the proven replay.
  struct Jump {
    engine::Vec2 from;      ///< the hero's feet at the take-off (world units)
    engine::Vec2 velocity;  ///< the launch (units per second)
    engine::Vec2 press;     ///< where the press began (screen pixels, y up)
    engine::Vec2 drag;      ///< where it was let go
    float angle = 0;        ///< the drag's angle (degrees)
  };

  /// How near the replay's take-off the hero must stand (world units).
  static constexpr float kStandTolerance = 0.5f;
  /// Deaths in a row on a stage before the hint is offered.
  static constexpr int kDeathsForHint = 3;
  /// The preference key that remembers the first-time popup was shown.
  static constexpr const char* kIntroSeenKey = "HintIntroSeen";

  /// Reads a hint text (one JSON object a line, '#' comments); a line that
  /// is not a jump is skipped and counted in `skipped`.
  static std::vector<Jump> ParseHint(const std::string& text, int& skipped);
  /// The hint of stage (d, s): empty when it has none (the stage then offers none).
  static std::vector<Jump> HintFor(int dungeonID, int stageID);
  /// The jump to show for a hero standing at `at` after taking jump `taken`
  /// (-1: none yet): the first one from there after `taken`, else the first
  /// one from there; -1 when the replay never stood there.
  static int NextJumpFrom(const std::vector<Jump>& jumps, engine::Vec2 at, int taken);

  /// The button beside retry, the note under it and the ghost marker, under
  /// the play screen's `group` and `canvas`; the ghost arc in `scene`.
  static void Build(engine::Scene& scene, engine::GameObject& group, engine::GameObject& canvas, ReplayHint& hint);

  void Update() override;
  void OnClickHint();
  bool IsOffered() const;
  bool IsShown() const { return isShown_; }
  /// The hint's state for the state dump.
  nlohmann::ordered_json DumpState() const;

  engine::Ref<engine::ui::Button> btnHint;
  engine::Ref<engine::GameObject> noteGo;
  engine::Ref<engine::LineRenderer> ghostLine;
  engine::Ref<engine::ui::RectTransform> ghostRingRt, ghostKnobRt, ghostBarRt;

 private:
  void NewStage(int dungeonID, int stageID);
  void ShowGhost();
  void HideGhost();

  int dungeonID_ = -1, stageID_ = -1;
  std::vector<Jump> jumps_;
  int deathsInRow_ = 0;
  PlayStatusType lastStatus_ = PlayStatusType::Play;
  bool isShown_ = false;
  int shownJump_ = -1;  // the jump drawn now, or -1
  int takenJump_ = -1;  // the last jump drawn that the hero then took, this attempt
  bool noteShown_ = false;
  bool wasGround_ = false;
  std::vector<engine::Vec2> arc_;
};

}  // namespace game
