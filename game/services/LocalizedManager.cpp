/*
 * One load call fetches the fonts, reads the device language and fills the text list; look-ups
 * then index that list by id. Localized components poll the completion flag each frame before they
 * read anything.
 */
#include "game/services/LocalizedManager.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Font.h"
#include "game/services/TextDatabase.h"

namespace game {

std::vector<LocalizedTextData> LocalizedManager::ParseDatabase(std::string_view text) {
  std::vector<LocalizedTextData> out;
  // An id is a line's position: "a|b|c" followed by "d|e|f" gives ids 0 and 1. Fields past the
  // third are ignored.
  for (std::string_view line : textdb::Split(textdb::Trim(text), '\n')) {
    auto fields = textdb::Split(line, '|');
    if (fields.size() < 3) break;  // a short or blank line ends the database
    out.push_back({textdb::ReplaceLineBreaks(textdb::Field(fields[0])),
                   textdb::ReplaceLineBreaks(textdb::Field(fields[1])),
                   textdb::ReplaceLineBreaks(textdb::Field(fields[2]))});
  }
  return out;
}

bool LocalizedManager::LocalizedTextDataLoad() {
  koFont = engine::ui::Font::Load(kKoreanEnglishFontPath);
  enFont = koFont;
  jaFont = engine::ui::Font::Load(kJapaneseFontPath);
  language = engine::Platform::Language().language();
  if (auto db = engine::Resources::Load<engine::TextAsset>(kDatabasePath)) {
    auto entries = ParseDatabase(db->text);
    textList.insert(textList.end(), entries.begin(), entries.end());
  } else {
    LOG_ERROR("localized texts: '%s' is missing or unreadable; labels by id stay empty", kDatabasePath);
  }
  // Set last, and even when the database is missing, so waiting components resume; their look-ups
  // by id then find an empty list.
  isLoad = true;
  return true;
}

std::shared_ptr<engine::ui::Font> LocalizedManager::GetFont(engine::Language lang) const {
  if (lang == engine::Language::Japanese) return jaFont;
  if (lang == engine::Language::Korean) return koFont;
  return enFont;
}

std::string LocalizedManager::GetLocalizedTextData(int id, engine::Language lang) const {
  // With 3 entries, ids 0 to 2 pass, while -1 and 3 give an empty text.
  if (id < 0 || id >= int(textList.size())) return "";
  const LocalizedTextData& d = textList[size_t(id)];
  return textdb::Choose(lang, d.ko, d.en, d.ja);
}

}  // namespace game
