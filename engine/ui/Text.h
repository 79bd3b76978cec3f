#pragma once
// Text: a label drawn with SDL2_ttf. Lines break at "\n" and, with
// horizontal wrapping, at spaces, or between any two characters when a word
// (Korean or Japanese runs have no spaces) is wider than the rectangle.
// Rendered lines are cached as textures keyed by font, pixel size, text,
// wrap width, alignment and line spacing; the colour is applied when drawing,
// so a tinted or fading label reuses its texture.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

struct SDL_Surface;

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// The font every label starts with (covers Latin, Hangul, Kana and Kanji).
inline constexpr const char* kDefaultFontPath = "Fonts/Default";

/// How a block of text is laid out, in pixels of the rendered texture.
struct TextLayoutOptions {
  int pixelSize = 14;     ///< font size, pixels
  float lineSpacing = 1;  ///< multiple of the font's line height
  int align = 0;          ///< 0 left, 1 centre, 2 right (each line in the block)
  int wrapWidth = 0;      ///< pixels; 0: break only at "\n"
  int maxHeight = 0;      ///< pixels; lines below are dropped (the first stays); 0: no limit
};

/// Size in pixels of the laid-out block (0, 0 for empty text or no font).
Vec2 MeasureText(Font& font, std::string_view text, const TextLayoutOptions& options);

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
/// Renders the block as white glyphs on transparent pixels (ARGB8888);
/// null for empty text or when the font cannot be opened.
SurfacePtr RenderTextSurface(Font& font, std::string_view text, const TextLayoutOptions& options);

class Text : public Graphic {
 public:
  const char* TypeName() const override { return "Text"; }
  std::string text;
  /// Null uses kDefaultFontPath.
  std::shared_ptr<Font> font;
  /// Canvas units (the font's pixel size at the reference width).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Multiple of the font's line height.
  float lineSpacing = 1;
  /// Shrinks (or grows) the size within min..max so the text fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;  ///< canvas units
  int resizeTextMaxSize = 40;  ///< canvas units

  /// Sets the font by resource path ("Fonts/KoreanFont").
  void SetFont(const std::string& resourcePath) { font = Font::Load(resourcePath); }
  /// Width of the text without wrapping, canvas units.
  float preferredWidth();
  /// Height of the text wrapped at the current rectangle width, canvas units.
  float preferredHeight();
  /// The font size in canvas units used last (after best fit).
  int drawnFontSize() const { return drawnFontSize_; }

  void Draw(const UiDrawContext& ctx, const UiLayout& layout) override;

  /// Drops cached textures that no label holds and none has drawn for
  /// `frames` frames; a negative count drops them all.
  static void TrimCache(int frames = 120);
  static size_t CacheSize();

 private:
  Font& UsedFont();
  TextLayoutOptions Options(int pixelSize, float wrapWidth, float maxHeight) const;
  int BestFitSize(const Rect& rect);

  std::shared_ptr<Texture> texture_;
  std::string key_;
  Vec2 textureSize_{};  // pixels
  int drawnFontSize_ = 0;
};

}  // namespace engine::ui
