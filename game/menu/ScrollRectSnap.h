#pragma once
// ScrollRectSnap: the main scene's dungeon carousel. The player drags the
// cards sideways in a scroll view; released, the panel eases onto the card
// nearest the centre. The arrow buttons slide it to a card in 0.2 s. The
// card nearest the centre is reported to the main scene, which shows or
// hides the arrows for it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MainScene;

enum class ScrollType { Horizontal = 0, Vertical = 1 };

class ScrollRectSnap : public engine::Component {
 public:
  const char* TypeName() const override { return "ScrollRectSnap"; }

  // ---- set in the layout ------------------------------------------------------------
  engine::Ref<MainScene> mainScene;
  /// The snapping works on the horizontal axis whatever this says.
  ScrollType scrollType = ScrollType::Horizontal;
  /// Wraps cards that fall far behind the centre to the far end.
  bool isReposition = false;
  /// The visible area; its width (canvas units) bounds the wrap.
  engine::Ref<engine::ui::RectTransform> mainRectRt;
  /// The moving content.
  engine::Ref<engine::ui::RectTransform> scrollPanel;
  /// The cards' rectangles, in carousel order.
  std::vector<engine::Ref<engine::ui::RectTransform>> bttn;
  /// A marker at the centre of the view.
  engine::Ref<engine::ui::RectTransform> center;

  /// Starts the carousel on card `startID`.
  void ScrollInit(int startID);
  /// Slides to card `id` in buttonScrollTime seconds.
  void SetSlideID(int id);
  /// The scroll view's drag began / ended.
  void StartDrag() { dragging = true; }
  void EndDrag() { dragging = false; }

  int GetCurrentSlideID() const { return currentSlideID; }
  int GetMinButtonNum() const { return minButtonNum; }
  int GetButtonDistance() const { return bttnDistance; }
  bool IsButtonSlide() const { return isButtonSlide; }
  bool IsDragging() const { return dragging; }

 private:
  engine::Routine IScrollUpdate();
  void ButtonSlide();
  void ScrollUpdate();
  void ChangeSlideID();
  /// Eases the panel's anchored x toward `position` (canvas units).
  void LerpToBttn(int position);

  std::vector<float> distance;
  std::vector<float> distReposition;
  bool dragging = false;
  int bttnDistance = 0;  ///< canvas units between two cards
  int currentSlideID = 0;
  int minButtonNum = 0;
  int bttnLenght = 0;
  engine::RoutineHandle routine;
  bool isButtonSlide = false;
  engine::Vec2 previousPosition{};
  engine::Vec2 targetPosition{};
  float buttonScrollTime = 0.2f;  ///< seconds
  float buttonScrollTimer = 0;    ///< seconds
};

}  // namespace game
