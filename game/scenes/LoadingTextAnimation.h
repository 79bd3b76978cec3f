#pragma once
// LoadingTextAnimation: the "Loading..." label of the loading screen, one
// letter at a time. Each operation shows one frame; the label's own routine
// calls them in turn, as an animation clip's events would.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

class LoadingTextAnimation : public engine::Component {
 public:
  const char* TypeName() const override { return "LoadingTextAnimation"; }

  /// Seconds each frame of the label shows.
  static constexpr float kFrameTime = 0.1f;

  engine::Ref<engine::ui::Text> textLoading;

  void SetNull() { Show(""); }
  void SetL() { Show("L"); }
  void SetLo() { Show("Lo"); }
  void SetLoa() { Show("Loa"); }
  void SetLoad() { Show("Load"); }
  void SetLoadi() { Show("Loadi"); }
  void SetLoadin() { Show("Loadin"); }
  void SetLoading() { Show("Loading"); }
  void SetLoadingd() { Show("Loading."); }
  void SetLoadingdd() { Show("Loading.."); }
  void SetLoadingddd() { Show("Loading..."); }

  void Start() override { StartRoutine(ILoadingTextUpdate()); }

 private:
  void Show(const char* text);
  engine::Routine ILoadingTextUpdate();
};

}  // namespace game
