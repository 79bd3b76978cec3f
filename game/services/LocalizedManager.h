#pragma once
// LocalizedManager: the game's texts and fonts in the device's language
// (Japanese, Korean, otherwise English), loaded once during start-up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "game/core/MonoSingleton.h"
#include "game/services/LocalizedTextData.h"

namespace engine::ui {
class Font;
}

namespace game {

class LocalizedManager : public MonoSingleton<LocalizedManager> {
 public:
  const char* TypeName() const override { return "LocalizedManager"; }

  static constexpr const char* kDatabasePath = "Datas/Localized/LocalizedTextDB";
  static constexpr const char* kKoreanEnglishFontPath = "Fonts/Cafe24Dangdanghae/Cafe24Dangdanghae";
  static constexpr const char* kJapaneseFontPath = "Fonts/NotoSansCJKkr-Regular";

  /// Loads the fonts, the device language and the text database; true.
  bool LocalizedTextDataLoad();
  bool GetLocalizedLoadCompleted() const { return isLoad; }
  engine::Language GetSystemLanguage() const { return language; }
  /// The font of a language (Korean and English share one).
  std::shared_ptr<engine::ui::Font> GetFont(engine::Language lang) const;
  /// Text `id` in a language; empty when the id is not in the database.
  std::string GetLocalizedTextData(int id, engine::Language lang) const;
  /// Number of entries loaded.
  int GetTextCount() const { return int(textList.size()); }

  /// The entries of a database text, numbered from 0: a line with fewer than
  /// three fields ends it; blank fields are empty; backslash-n is a line feed.
  static std::vector<LocalizedTextData> ParseDatabase(std::string_view text);

 private:
  std::shared_ptr<engine::ui::Font> koFont;
  std::shared_ptr<engine::ui::Font> enFont;
  std::shared_ptr<engine::ui::Font> jaFont;
  std::vector<LocalizedTextData> textList;
  engine::Language language = engine::Language::English;
  bool isLoad = false;
};

}  // namespace game
