#pragma once
// ClearWatchButton: the small watch badge on a cleared stage's card in the
// stage list. It shows when the player's recorded clear of that stage can be
// read (the best one, else the last one) and opens the stage scene showing
// it. A recording that cannot be read leaves the badge hidden, with one log line.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/replay/ClearRecording.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class ClearWatchButton : public engine::Component {
 public:
  const char* TypeName() const override { return "ClearWatchButton"; }

  /// The badge ("btn_watch") in the upper left corner of the card `card`.
  static ClearWatchButton& Build(engine::GameObject& card);
  /// Shows the badge for stage `stageID` of dungeon `dungeonID` when it is
  /// `cleared` and a recording of it can be read.
  void Refresh(int dungeonID, int stageID, bool cleared);
  /// Watches the recording.
  void OnClickWatch();

  engine::Ref<engine::ui::Button> btnWatch;

 private:
  std::shared_ptr<const ClearRecording> recording_;
  ClearRecording::Kind kind_ = ClearRecording::Kind::Best;
  bool bound_ = false;
};

}  // namespace game
