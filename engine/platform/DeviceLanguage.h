#pragma once
// DeviceLanguage: the language the player's device prefers, which picks the
// game's texts and fonts. --lang CODE overrides the system's locale.
#include <string>
#include <string_view>

namespace engine {

enum class Language { Korean, Japanese, English, Other };

/// "Korean", "Japanese", "English" or "Other".
const char* ToString(Language language);
/// The language of a locale code: "ko", "ko-KR", "ja_JP.UTF-8", "EN" (the
/// primary part, any case); Other for anything else.
Language LanguageFromCode(std::string_view code);

struct LanguageInfo {
  Language language = Language::Other;
  std::string code;  ///< as the system or --lang gave it ("ja-JP", "ko"); "" when unknown
};

class DeviceLanguage {
 public:
  virtual ~DeviceLanguage() = default;
  /// The preferred language and its code.
  virtual LanguageInfo Get() const = 0;
  Language language() const { return Get().language; }
};

/// The system's first preferred locale (SDL_GetPreferredLocales), unless
/// `overrideCode` is given.
class SystemLanguage final : public DeviceLanguage {
 public:
  explicit SystemLanguage(std::string overrideCode = "");
  LanguageInfo Get() const override;

 private:
  std::string overrideCode_;
  mutable bool queried_ = false;
  mutable LanguageInfo info_;
};

/// A test backend with a fixed code.
class FixedLanguage final : public DeviceLanguage {
 public:
  explicit FixedLanguage(std::string code = "en") { Set(std::move(code)); }
  void Set(std::string code) { info_ = {LanguageFromCode(code), std::move(code)}; }
  LanguageInfo Get() const override { return info_; }

 private:
  LanguageInfo info_;
};

}  // namespace engine
