#pragma once
// ClearTape: on the stage scene's controller, keeps every attempt as it is
// played and, when the attempt clears the stage, hands it to ClearRecording
// to be kept; or shows a kept clear again (from the stage list's watch
// button, or `--replay` of a recording): the attempt starts from the
// recorded random state and physics remainder, each frame lasts what it
// lasted and the hero reads the recorded pointer, so the touch marker and the
// guide arc come back as they were while the real pointer still works the
// screen's buttons. Watching, a bar shows the speed (1x, 2x); the clear
// records nothing and returns to the stage list.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FrameFeed.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/PlayerPointer.h"
#include "game/replay/ClearRecording.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class StageScene;

class ClearTape : public engine::Component, public engine::FrameFeed, public PlayerPointerFeed {
 public:
  const char* TypeName() const override { return "ClearTape"; }

  /// How the next stage scene shows a recording: `watching` from the stage
  /// list (paced to the real clock, the bar shown, the clear not recorded),
  /// else as a `--replay` run (one recorded frame per loop turn).
  static void RequestPlayback(std::shared_ptr<const ClearRecording> recording, bool watching,
                              ClearRecording::Kind kind = ClearRecording::Kind::Best);
  /// The request the next stage scene takes, if any.
  static const ClearRecording* PendingPlayback();

  /// Takes the pending playback; hooks the frame clock and the hero's pointer.
  void Awake() override;
  /// Watching: hides what a watcher cannot use (retry) and shows the bar.
  void Start() override;
  void OnDestroy() override;

  /// The stage scene begins an attempt (before the stage is built).
  void AttemptStart(int dungeonID, int stageID);

  // engine::FrameFeed
  int FramesFor(float realDeltaTime) override;
  float NextStep(float realDeltaTime) override;
  // PlayerPointerFeed
  PlayerPointer OnPointerRead(const PlayerPointer& live) override;

  bool IsPlayingBack() const { return bool(playback_); }
  bool IsWatching() const { return playback_ && watching_; }
  /// 1 or 2: recorded frames shown per frame of real time.
  int GetSpeed() const { return speed_; }
  void OnClickSpeed();
  /// Watches the stage's other kept clear (the last one instead of the best, or back).
  void OnClickKind();
  ClearRecording::Kind GetKind() const { return kind_; }
  /// Frames an attempt may last and still be kept (half an hour at 60 a second).
  static constexpr size_t kMostFrames = 60 * 60 * 30;

  /// The watch bar under `group` (the play screen's interface), hidden until a watch starts.
  static void BuildWatchBar(engine::GameObject& group, ClearTape& tape);

  engine::Ref<engine::GameObject> watchBarGo;
  engine::Ref<engine::ui::Button> btnSpeed;
  engine::Ref<engine::ui::Text> speedText;
  engine::Ref<engine::ui::Button> btnKind;
  engine::Ref<engine::GameObject> kindLabelGo;

 private:
  void FinishRecording();
  void EndWatch(const char* why);
  engine::Routine IWatchEnd();

  std::shared_ptr<const ClearRecording> playback_;
  bool watching_ = false;
  bool playing_ = false;     // the recorded attempt is running
  bool watchEnded_ = false;
  std::unique_ptr<ClearRecording> recording_;
  long startFrame_ = 0;  // the engine frame the attempt began in
  int attempts_ = 0;
  int speed_ = 1;
  double budget_ = 0;  // real seconds not yet shown, watching
  ClearRecording::Kind kind_ = ClearRecording::Kind::Best;

  static inline std::shared_ptr<const ClearRecording> pending_;
  static inline bool pendingWatching_ = false;
  static inline ClearRecording::Kind pendingKind_ = ClearRecording::Kind::Best;
  static inline ClearTape* watchingTape_ = nullptr;  // the tape that set the manager's watch flag
};

}  // namespace game
