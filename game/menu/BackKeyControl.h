#pragma once
// BackKeyControl: lives for the whole run and hands the back key to the
// topmost screen that has a back action: the top popup closes, the stage
// goes back to the stage list, the stage list to the home screen, and the
// home screen asks whether to quit. Scenes without one (the banner, the
// loading screen) are passed over.
#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace game {

class BackKeyControl : public engine::Component {
 public:
  const char* TypeName() const override { return "BackKeyControl"; }

  void Update() override;
  /// Gives the back key to the topmost scene that takes it; false when none did.
  static bool DispatchBackKey();
  /// Makes the run's one control (on an object that survives scene changes).
  static void Create();
};

}  // namespace game
