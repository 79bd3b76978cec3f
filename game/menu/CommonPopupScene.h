#pragma once
// CommonPopupScene: the frame every menu popup shares. Each popup is a scene
// of its own, added on top of the screen by name; its controller binds the
// close button when it first becomes active and runs the popup's set-up
// steps in a fixed order (PopupOpen: PopupDataLoad, then PopupInit); closing
// plays the click and removes the popup's own scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BackKeyHandler.h"

namespace game {

/// What every popup offers.
class ICommonPopupScene {
 public:
  virtual ~ICommonPopupScene() = default;
  virtual void PopupOpen() = 0;
  virtual void PopupClose() = 0;
  virtual void PopupInit() = 0;
  virtual void PopupDataLoad() = 0;
};

class CommonPopupScene : public engine::Component, public ICommonPopupScene, public BackKeyHandler {
 public:
  const char* TypeName() const override { return "CommonPopupScene"; }

  engine::Ref<engine::ui::Button> btnPopupClose;
  engine::Ref<engine::ui::RectTransform> uiGroupRt;

  /// The set-up hook: a popup sets popupSceneName, then runs this.
  void Start() override;
  void PopupOpen() override;
  void PopupDataLoad() override {}
  void PopupInit() override {}
  /// Plays the click and removes the scene named popupSceneName.
  void PopupClose() override;

  const std::string& GetPopupSceneName() const { return popupSceneName; }
  /// The back key closes the popup as its close button does.
  bool OnBackKey() override;

 protected:
  /// An object of the popup at a path below its controller's object, else
  /// from the roots of its scene ("frame/ui_group/bg"); null when missing.
  engine::GameObject* FindInPopup(const std::string& path) const;
  /// Fills a modal message from the game manager's stored title and
  /// message: a message alone goes to "message_one", a titled one to
  /// "message_two" below `bg`. Sets `titleText` and `messageText`.
  void FillModalMessage(engine::GameObject& bg, engine::Ref<engine::ui::Text>& titleText,
                        engine::Ref<engine::ui::Text>& messageText);

  /// Lays out the two message groups of a modal popup below `bg`, both hidden.
  static void BuildModalMessageGroups(engine::GameObject& bg);

  std::string popupSceneName;

 private:
  bool isClosing_ = false;
};

}  // namespace game
