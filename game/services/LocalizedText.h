#pragma once
// LocalizedText: fills a text label in the device's language, either text
// `textID` of the database or one of the three texts typed on the label.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/Localized.h"

namespace game {

class LocalizedText : public Localized {
 public:
  const char* TypeName() const override { return "LocalizedText"; }

  /// The label filled; the label on the same object when not set.
  engine::Ref<engine::ui::Text> text;
  std::string koString, enString, jaString;
  /// Database id shown; negative uses the typed texts.
  int textID = -1;

  /// Shows database text `id` at once.
  void SetChangeTextID(int id);

 protected:
  void OnLocalizedStart() override;

 private:
  engine::Routine IDataLoadUpdate();
  void DirectTextData();
  void LoadTextData();
};

}  // namespace game
