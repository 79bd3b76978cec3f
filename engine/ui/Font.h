#pragma once
// Font: a typeface named by a resource path ("Fonts/KoreanFont"). No font file
// is committed: assets/Fonts/fonts.json maps each resource path to a family
// installed on the machine, e.g.
//   { "Fonts/KoreanFont": { "family": "NanumGothic", "style": "Bold" } }
// and fontconfig finds its file (a .ttc collection with its face index). A
// family that is not installed falls back to another installed CJK face with
// one log line, so Korean and Japanese labels always show glyphs. A font
// loaded through the table finds its file when first asked for it (or for
// its glyphs): a run that shows no text never asks fontconfig.
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace engine::ui {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The font at a resource path, resolved through fonts.json; cached by path.
  /// Never null: an unknown path or family falls back (with a log line).
  static std::shared_ptr<Font> Load(const std::string& resourcePath);
  /// A font for an explicit family and style ("Bold"), cached by path; for
  /// tools and tests that do not go through fonts.json.
  static std::shared_ptr<Font> Create(const std::string& resourcePath, const std::string& family,
                                      const std::string& style);
  /// Forgets every cached font and face (renderer shutdown, tests).
  static void ClearCache();

  const std::string& resourcePath() const { return resourcePath_; }
  /// The installed family in use (the fallback's when the wanted one is missing).
  const std::string& family() const {
    Find();
    return family_;
  }
  /// The font file and its face index inside a collection.
  const std::string& file() const {
    Find();
    return file_;
  }
  int faceIndex() const {
    Find();
    return faceIndex_;
  }
  /// True when the family named for this path was not installed.
  bool fellBack() const {
    Find();
    return fellBack_;
  }

  /// The SDL_ttf face set to a size in pixels; null when the file cannot be
  /// opened. One face serves every size (a CJK face costs about 80 KB each
  /// time it is opened): the pointer is good until the next AtSize.
  _TTF_Font* AtSize(int pixels);
  /// True when every code point of the UTF-8 text has a glyph in this face.
  bool HasGlyphs(std::string_view utf8);

 private:
  friend struct FontFactory;
  Font() = default;
  /// Finds the installed face of the wanted family, once.
  void Find() const {
    if (!found_) FindNow();
  }
  void FindNow() const;
  std::string resourcePath_;
  std::string wantedFamily_, wantedStyle_;  // as fonts.json names them, until found
  mutable bool found_ = true;
  mutable std::string family_, file_;
  mutable int faceIndex_ = 0;
  mutable bool fellBack_ = false;
  _TTF_Font* face_ = nullptr;
  int faceSize_ = 0;
  bool openFailed_ = false;
};

/// Decodes one UTF-8 code point at `i` and moves `i` past it (U+FFFD when broken).
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine::ui
