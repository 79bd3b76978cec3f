/*
 * Maps resource paths to installed typefaces and opens them through SDL_ttf. Font::Load looks the
 * path up in a JSON table and returns a cached Font that remembers only the wanted family; the
 * first getter or AtSize call runs FindInto, which asks fontconfig and fills in the file and face
 * index. Paths outside the table, and fonts from Font::Create, are looked up at once. The cache,
 * the table and its loaded flag are shared by all fonts and reset together by ClearCache.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine::ui {

namespace {

constexpr const char* kTablePath = "Fonts/fonts";

struct FamilyEntry {
  std::string family, style;
};

struct Face {
  std::string file, family;
  int index = 0;
};

// Faces tried, in order, when a wanted family is not installed: each covers
// Hangul, Kana, Kanji and Latin, which every label of the game needs.
const char* const kFallbackFamilies[] = {"Noto Sans CJK KR", "Noto Sans CJK JP", "NanumGothic", "Noto Serif CJK KR"};

std::map<std::string, std::shared_ptr<Font>>& FontCache() {
  static std::map<std::string, std::shared_ptr<Font>> cache;
  return cache;
}

bool gTableLoaded = false;
std::map<std::string, FamilyEntry>& FamilyTable() {
  static std::map<std::string, FamilyEntry> table;
  return table;
}

void LoadFamilyTable() {
  if (gTableLoaded) return;
  // Set before the work, so a missing or malformed table is reported once and not read again until
  // ClearCache.
  gTableLoaded = true;
  auto& table = FamilyTable();
  table.clear();
  std::string file = Resources::Resolve(kTablePath, {".json"});
  auto text = Resources::Load<TextAsset>(kTablePath);
  if (!text) {
    LOG_ERROR("font table '%s.json' is missing; every font falls back to an installed CJK face", kTablePath);
    return;
  }
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below.
  nlohmann::json j = nlohmann::json::parse(text->text, nullptr, false);
  if (!j.is_object()) {
    LOG_ERROR("font table '%s' is not a JSON object; every font falls back", file.c_str());
    return;
  }
  for (auto& [path, entry] : j.items()) {
    if (!entry.is_object() || !entry.contains("family") || !entry["family"].is_string()) {
      LOG_ERROR("font table '%s': entry '%s' has no string field 'family'; skipped", file.c_str(), path.c_str());
      continue;
    }
    FamilyEntry e;
    e.family = entry["family"].get<std::string>();
    if (entry.contains("style") && entry["style"].is_string()) e.style = entry["style"].get<std::string>();
    table[path] = e;
  }
}

// Asks fontconfig for a family; false when the best match is another family
// (fontconfig always answers with something, so the family is checked).
bool FindFace(const std::string& family, const std::string& style, Face& out, bool anyFamily = false,
              const char* lang = nullptr) {
  if (!FcInit()) return false;
  // fontconfig keeps its configuration until FcFini; release it at exit so
  // leak checkers see a clean process. Nothing uses fontconfig after main.
  static const bool releaseAtExit = [] { return std::atexit([] { FcFini(); }) == 0; }();
  (void)releaseAtExit;
  FcPattern* pat = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!style.empty()) FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  // Both substitutions have to run before FcFontMatch: they apply the configured rules and fill in
  // the properties left unset.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return false;
  bool found = anyFamily;
  FcChar8* name = nullptr;
  std::string firstFamily;
  // A face can carry several family names, for example in different languages, so each is
  // compared, ignoring case. The first is kept for callers that accept any family.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const char* n = reinterpret_cast<const char*>(name);
    if (i == 0) firstFamily = n;
    if (!family.empty() && strcasecmp(n, family.c_str()) == 0) found = true;
  }
  FcChar8* file = nullptr;
  int index = 0;
  if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // Copied into the result here because the strings belong to the match pattern, which is
    // destroyed below.
    out.file = reinterpret_cast<const char*>(file);
    out.index = index;
    out.family = anyFamily ? firstFamily : family;
  } else {
    found = false;
  }
  FcPatternDestroy(match);
  return found;
}

std::shared_ptr<Font> Make(const std::string& resourcePath, const std::string& family, const std::string& style,
                           const char* whyMissing);

}  // namespace

// Keeps Font's constructor private while letting the factory build one.
struct FontFactory {
  static std::shared_ptr<Font> New(const std::string& path) {
    // Uses new directly, since std::make_shared could not reach the private constructor.
    auto font = std::shared_ptr<Font>(new Font());
    font->resourcePath_ = path;
    return font;
  }
  // Clearing found_ is what postpones the fontconfig lookup to the first Find.
  static std::shared_ptr<Font> Wanted(const std::string& path, const std::string& family, const std::string& style) {
    auto font = New(path);
    font->wantedFamily_ = family;
    font->wantedStyle_ = style;
    font->found_ = false;
    return font;
  }
  // Takes a const Font because the lookup is triggered from const getters; the fields written are
  // mutable.
  static void Fill(const Font& f, const Face& face, bool fellBack) {
    f.found_ = true;
    f.family_ = face.family;
    f.file_ = face.file;
    f.faceIndex_ = face.index;
    f.fellBack_ = fellBack;
  }
};

namespace {
// Finds the face for `font`: the family when installed, else a fallback
// with one log line.
void FindInto(const Font& font, const std::string& resourcePath, const std::string& family, const std::string& style,
              const char* whyMissing) {
  // A non-null whyMissing means there is no family to look for, so the search starts at the
  // fallbacks. These go from strict to loose: the listed families, then whatever matches Korean
  // best in the same style, then any face at all. If even that fails, the face stays empty and
  // AtSize returns null.
  Face face;
  if (!whyMissing && FindFace(family, style, face)) {
    FontFactory::Fill(font, face, false);
    return;
  }
  bool found = false;
  for (const char* fb : kFallbackFamilies)
    if ((found = FindFace(fb, style, face))) break;
  if (!found) found = FindFace("", style, face, true, "ko");
  if (!found) found = FindFace("", "", face, true);
  std::string reason = whyMissing ? whyMissing : "family '" + family + "' is not installed";
  LOG_WARN("font '%s': %s; using '%s' instead", resourcePath.c_str(), reason.c_str(),
           found ? face.family.c_str() : "(none)");
  FontFactory::Fill(font, face, true);
}

std::shared_ptr<Font> Make(const std::string& resourcePath, const std::string& family, const std::string& style,
                           const char* whyMissing) {
  auto font = FontFactory::New(resourcePath);
  FindInto(*font, resourcePath, family, style, whyMissing);
  return font;
}
}  // namespace

void Font::FindNow() const {
  FindInto(*this, resourcePath_, wantedFamily_, wantedStyle_, nullptr);
  found_ = true;
}

Font::~Font() {
  // A face may only be closed while SDL_ttf is running, so after its shutdown the pointer is just
  // dropped.
  if (TTF_WasInit() && face_) TTF_CloseFont(face_);
}

std::shared_ptr<Font> Font::Load(const std::string& resourcePath) {
  auto& cache = FontCache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  LoadFamilyTable();
  auto& table = FamilyTable();
  std::shared_ptr<Font> font;
  if (auto it = table.find(resourcePath); it != table.end()) {
    // No fontconfig call and no fallback warning happens here; both wait for the first use.
    font = FontFactory::Wanted(resourcePath, it->second.family, it->second.style);  // found when first used
  } else {
    std::string why = "not listed in " + std::string(kTablePath) + ".json";
    font = Make(resourcePath, "", "", why.c_str());
  }
  // Fallback fonts are cached as well, so a path warns once, not on each Load.
  cache[resourcePath] = font;
  return font;
}

std::shared_ptr<Font> Font::Create(const std::string& resourcePath, const std::string& family,
                                   const std::string& style) {
  auto font = Make(resourcePath, family, style, nullptr);
  // Replaces an earlier entry for the path; holders of the previous Font keep it alive through
  // their own pointer.
  FontCache()[resourcePath] = font;
  return font;
}

void Font::ClearCache() {
  // Fonts still owned elsewhere survive this; only later Loads build new ones and read the table
  // again.
  FontCache().clear();
  FamilyTable().clear();
  gTableLoaded = false;
}

// Opens the face on the first call and only resizes it after that: sizes 24, 24, 32 mean one open,
// no work, one resize. Sizes below 1 are raised to 1.
_TTF_Font* Font::AtSize(int pixels) {
  if (pixels < 1) pixels = 1;
  if (face_) {
    if (pixels != faceSize_) {
      // On failure faceSize_ keeps its old value, so the next call with this size tries again.
      if (TTF_SetFontSize(face_, pixels) != 0) {
        LOG_ERROR("font '%s': size %d cannot be set: %s", resourcePath_.c_str(), pixels, TTF_GetError());
        return nullptr;
      }
      faceSize_ = pixels;
    }
    return face_;
  }
  if (openFailed_) return nullptr;
  Find();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    LOG_ERROR("font '%s': text rendering cannot start: %s", resourcePath_.c_str(), TTF_GetError());
    openFailed_ = true;
    return nullptr;
  }
  face_ = file_.empty() ? nullptr : TTF_OpenFontIndex(file_.c_str(), pixels, faceIndex_);
  if (!face_ && !file_.empty())
    LOG_ERROR("font '%s': file '%s' (face %d) cannot be opened: %s", resourcePath_.c_str(), file_.c_str(), faceIndex_,
              TTF_GetError());
  // Remembers the failure for the life of this Font, so drawing text each frame does not retry the
  // file or repeat the log line.
  openFailed_ = face_ == nullptr;
  faceSize_ = pixels;
  return face_;
}

bool Font::HasGlyphs(std::string_view utf8) {
  // Which glyphs exist does not depend on the size, so any size would do. The shared face is left
  // at 16, though: a pointer taken earlier needs a new AtSize call before drawing. Empty text
  // returns true once the face opens.
  TTF_Font* face = AtSize(16);
  if (!face) return false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp == U'\n' || cp == U' ') continue;
    if (!TTF_GlyphIsProvided32(face, Uint32(cp))) return false;
  }
  return true;
}

// Needs i < s.size(). Each path moves i by at least one byte, so loops over broken text still end.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or an
  // invalid lead.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  // Covers bad leads and sequences cut off by the end of the text. Only one byte is skipped, so a
  // valid character right after the damage is still decoded.
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps the payload bits of the lead byte. For EA B0 80, extra is 2 and the mask 0x0F, leaving
  // 0xA; the loop makes it 0x2B0, then 0xAC00.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

}  // namespace engine::ui
