/*
 * Turns a locale code into one of the languages the game tells apart, taking the code from an
 * override or from SDL. A non-empty override is parsed on each Get and SDL is not asked. Otherwise
 * the first Get asks SDL and later calls return the stored answer, so a locale changed during the
 * run goes unnoticed.
 */
#include "engine/platform/DeviceLanguage.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(Language language) {
  switch (language) {
    case Language::Korean:
      return "Korean";
    case Language::Japanese:
      return "Japanese";
    case Language::English:
      return "English";
    case Language::Other:
      break;
  }
  return "Other";
}

// The whole primary part has to match, so "kok" gives Other, not Korean.
Language LanguageFromCode(std::string_view code) {
  std::string primary;
  for (char ch : code) {
    if (ch == '-' || ch == '_' || ch == '.' || ch == '@') break;
    primary += char(std::tolower(static_cast<unsigned char>(ch)));
  }
  if (primary == "ko" || primary == "kor") return Language::Korean;
  if (primary == "ja" || primary == "jpn") return Language::Japanese;
  if (primary == "en" || primary == "eng") return Language::English;
  return Language::Other;
}

SystemLanguage::SystemLanguage(std::string overrideCode) : overrideCode_(std::move(overrideCode)) {}

LanguageInfo SystemLanguage::Get() const {
  if (!overrideCode_.empty()) return {LanguageFromCode(overrideCode_), overrideCode_};
  if (!queried_) {
    // Set before the query, so a failed one is not repeated on each call.
    queried_ = true;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      if (locales[0].language) {
        info_.code = locales[0].language;
        if (locales[0].country) info_.code += std::string("-") + locales[0].country;
      }
      // The strings belong to this one allocation, so they are copied into info_.code before it is
      // freed.
      SDL_free(locales);
    }
    info_.language = LanguageFromCode(info_.code);
    if (info_.code.empty()) LOG_INFO("language: the system names no preferred locale");
  }
  return info_;
}

}  // namespace engine
