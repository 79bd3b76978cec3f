#pragma once
// TutorialSign: a sign the standing player can press to read a tutorial. Its
// object carries the tag "TutorialSign" and a collider for the tap test.
#include "engine/core/Component.h"

namespace game {

class TutorialSign : public engine::Component {
 public:
  const char* TypeName() const override { return "TutorialSign"; }
  /// The tutorial's id in the tutorial text database; -1 when unset.
  int GetTutorialID() const { return tutorialID; }

  int tutorialID = -1;
};

}  // namespace game
