#pragma once
// Localized: the base of the components that put localized content on
// screen once the localization manager has loaded.
#include "engine/core/Component.h"
#include "engine/platform/DeviceLanguage.h"

namespace game {

class Localized : public engine::Component {
 public:
  const char* TypeName() const override { return "Localized"; }
  void Start() override { OnLocalizedStart(); }

 protected:
  /// Runs when the component first becomes active.
  virtual void OnLocalizedStart() {}
  engine::Language language = engine::Language::English;
};

}  // namespace game
