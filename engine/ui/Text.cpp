/*
 * Breaks UTF-8 text into lines, measures it, and renders it into white textures that Draw tints
 * and places. MeasureText and RenderTextSurface both go through LayOut, so equal options give
 * equal sizes. Draw builds a key from font path, layout options and text, and looks it up in a
 * cache shared by the Text objects; colour stays out of the key because it is applied when
 * drawing. Draw also stamps entries with the current frame, which TrimCache uses to find old ones.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine::ui {

namespace {

struct Line {
  std::string text;
};

int WidthOf(TTF_Font* f, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Breaks one paragraph (no "\n") into lines no wider than `wrap` pixels:
// at the last space that fits, else between the last two characters that fit.
void WrapParagraph(TTF_Font* f, std::string_view p, int wrap, std::vector<Line>& out) {
  std::string_view rest = p;
  while (true) {
    // A wrap of 0 or less means no wrapping. An empty paragraph has width 0 and ends here as an
    // empty line, which keeps blank lines and guarantees that `ends` below has at least one entry.
    if (wrap <= 0 || WidthOf(f, std::string(rest)) <= wrap) {
      out.push_back({std::string(rest)});
      return;
    }
    // Byte offsets after each code point.
    std::vector<size_t> ends;
    // Cutting only at these offsets keeps a multi-byte character from being split.
    for (size_t i = 0; i < rest.size();) {
      NextCodePoint(rest, i);
      ends.push_back(i);
    }
    // The largest count of code points whose prefix fits.
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
      // Rounds up so that `lo = mid` always makes progress; rounding down would loop forever once
      // hi is lo + 1.
      size_t mid = (lo + hi + 1) / 2;
      if (WidthOf(f, std::string(rest.substr(0, ends[mid - 1]))) <= wrap)
        lo = mid;
      else
        hi = mid - 1;
    }
    size_t fit = lo == 0 ? ends[0] : ends[lo - 1];  // at least one character per line
    size_t cut = fit;
    // Looks one byte past the fit, so a space right after the last fitting character counts. If
    // "hello" just fits in "hello world", the space at offset 5 is found and the whole word stays
    // on the line.
    size_t space = rest.substr(0, std::min(fit + 1, rest.size())).rfind(' ');
    // A space at offset 0 is not a break point: cutting there would consume nothing and emit an
    // empty line.
    if (space != std::string_view::npos && space > 0) cut = space;
    std::string_view line = TrimSpaces(rest.substr(0, cut));
    out.push_back({std::string(line)});
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return;
  }
}

std::vector<Line> BreakLines(TTF_Font* f, std::string_view text, int wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  // The `<=` lets text that ends in a newline produce a final empty line: "a\n" gives two lines.
  // Even empty text gives one, so the result is never empty, which LayOut relies on when it
  // subtracts 1 from the count.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view p = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    WrapParagraph(f, p, wrap, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

struct Block {
  std::vector<Line> lines;
  int width = 0, height = 0, lineStep = 0;
};

Block LayOut(TTF_Font* f, std::string_view text, const TextLayoutOptions& o) {
  Block b;
  b.lines = BreakLines(f, text, o.wrapWidth);
  int fontHeight = TTF_FontHeight(f);
  b.lineStep = std::max(1, int(std::lround(TTF_FontLineSkip(f) * o.lineSpacing)));
  if (o.maxHeight > 0) {
    // The first line is kept even when it is too tall. With font height 20, step 24 and a limit of
    // 70, three lines fit (20 + 48 = 68) and a fourth would need 92.
    size_t keep = 1;
    while (keep < b.lines.size() && fontHeight + int(keep) * b.lineStep <= o.maxHeight) ++keep;
    b.lines.resize(std::min(keep, b.lines.size()));
  }
  for (auto& l : b.lines) b.width = std::max(b.width, WidthOf(f, l.text));
  // The last line takes the full font height and the earlier ones a step each.
  b.height = fontHeight + int(b.lines.size() - 1) * b.lineStep;
  return b;
}

// A rendered text and its size in window pixels. `texture` is null when rendering produced
// nothing; the entry is kept so the attempt is not repeated on each draw.
struct CachedTexture {
  std::shared_ptr<Texture> texture;
  Vec2 size;
  uint64_t lastFrame = 0;
};

std::map<std::string, CachedTexture>& TextureCache() {
  static std::map<std::string, CachedTexture> cache;
  return cache;
}

uint64_t FrameNow() {
  Engine* e = Engine::TryGet();
  return e ? e->time().frameCount : 0;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Vec2 MeasureText(Font& font, std::string_view text, const TextLayoutOptions& options) {
  if (text.empty()) return {};
  // Labels are measured every frame (best fit tries several sizes): a
  // measure is laid out once and remembered.
  static std::map<std::string, Vec2> measured;
  // The separators stop neighbouring fields from running together, as 1 and 23 would with 12 and
  // 3. Alignment is left out because it moves lines within the block without changing its size.
  std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&font)) + '\x1f' + font.file() + '\x1f' + std::to_string(font.faceIndex()) + '\x1f' +
                    std::to_string(options.pixelSize) + '\x1f' + std::to_string(options.wrapWidth) + '\x1f' +
                    std::to_string(options.maxHeight) + '\x1f' + std::to_string(options.lineSpacing) + '\x1f';
  key.append(text);
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  TTF_Font* f = font.AtSize(options.pixelSize);
  if (!f) return {};
  Block b = LayOut(f, text, options);
  // Bounds the memory used by changing texts such as counters; dropped entries are simply measured
  // again.
  if (measured.size() >= 8192) measured.clear();
  return measured[key] = Vec2{float(b.width), float(b.height)};
}

// Returns null for empty text, an unavailable font size, a block without area or a failed surface.
// A single line that fails to render is logged and leaves its row blank.
SurfacePtr RenderTextSurface(Font& font, std::string_view text, const TextLayoutOptions& options) {
  if (text.empty()) return nullptr;
  TTF_Font* f = font.AtSize(options.pixelSize);
  if (!f) return nullptr;
  Block b = LayOut(f, text, options);
  if (b.width <= 0 || b.height <= 0) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // White where transparent too, so filtering at glyph edges never darkens them.
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < b.lines.size(); ++i) {
    const std::string& line = b.lines[i].text;
    if (line.empty()) continue;
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(f, line.c_str(), white));
    if (!glyphs) {
      LOG_WARN("text cannot be rendered with font '%s': %s", font.resourcePath().c_str(), TTF_GetError());
      continue;
    }
    // Copies glyph pixels with their alpha as they are; blending would mix them with the
    // transparent background.
    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
    // Aligns each line within the block, not within the element: in a 200-wide block a 120-wide
    // line starts at 0, 40 or 80. Draw places the block itself.
    int x = options.align == 1 ? (b.width - glyphs->w) / 2 : options.align == 2 ? b.width - glyphs->w : 0;
    SDL_Rect dst{x, int(i) * b.lineStep, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs.get(), nullptr, out.get(), &dst);
  }
  return out;
}

Font& Text::UsedFont() {
  if (!font) font = Font::Load(kDefaultFontPath);
  return *font;
}

TextLayoutOptions Text::Options(int pixelSize, float wrapWidth, float maxHeight) const {
  TextLayoutOptions o;
  o.pixelSize = std::max(1, pixelSize);
  o.lineSpacing = lineSpacing;
  o.align = int(alignment) % 3;
  // 0 would mean "no wrapping", so a wrapping text gets at least 1. The 0.01 absorbs float error,
  // so that 199.995 becomes 200 rather than 199. The height limit works the same way.
  o.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, int(wrapWidth + 0.01f)) : 0;
  o.maxHeight = verticalOverflow == VerticalWrapMode::Truncate ? std::max(1, int(maxHeight + 0.01f)) : 0;
  return o;
}

// Binary search for the largest size that fits, assuming that a size below a fitting one fits too.
// The minimum size is returned even when it is too big, and a maximum below the minimum is raised
// to it. Sizes are in canvas units.
int Text::BestFitSize(const Rect& rect) {
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  auto fits = [&](int size) {
    TextLayoutOptions o = Options(size, rect.w, 0);
    Vec2 s = MeasureText(UsedFont(), text, o);
    return s.x <= rect.w + 0.5f && s.y <= rect.h + 0.5f;
  };
  if (!fits(lo)) return lo;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

float Text::preferredWidth() {
  TextLayoutOptions o = Options(fontSize, 0, 0);
  // Options turns a width of 0 into 1 for wrapping text, which would put each character on its own
  // line; resetting it measures the unwrapped width.
  o.wrapWidth = 0;
  o.maxHeight = 0;
  return MeasureText(UsedFont(), text, o).x;
}

float Text::preferredHeight() {
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  TextLayoutOptions o = Options(fontSize, r.w, 0);
  // Removes the limit that Options sets for truncating text, so lines are not cut from the
  // measurement.
  o.maxHeight = 0;
  return MeasureText(UsedFont(), text, o).y;
}

void Text::Draw(const UiDrawContext& ctx, const UiLayout& layout) {
  if (text.empty()) return;
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const Rect& r = layout.rect;
  int size = resizeTextForBestFit ? BestFitSize(r) : fontSize;
  drawnFontSize_ = size;
  Font& f = UsedFont();
  // Rasterises at window resolution instead of stretching: size 30 at scale 1.5 is rendered with a
  // 45-pixel font, and the limits are scaled to match.
  TextLayoutOptions o = Options(int(std::lround(size * ctx.scale)), r.w * ctx.scale, r.h * ctx.scale);

  std::string key = f.resourcePath() + '\x1f' + std::to_string(o.pixelSize) + '\x1f' + std::to_string(o.wrapWidth) +
                    '\x1f' + std::to_string(o.maxHeight) + '\x1f' + std::to_string(o.align) + '\x1f' +
                    std::to_string(o.lineSpacing) + '\x1f' + text;
  auto& cache = TextureCache();
  // While the key is unchanged the held texture is reused, so rendering happens only for a new key
  // that the cache does not have.
  if (key != key_ || !texture_) {
    key_ = key;
    auto it = cache.find(key);
    if (it == cache.end()) {
      SurfacePtr s = RenderTextSurface(f, text, o);
      CachedTexture entry;
      if (s) {
        entry.texture = Texture::FromSurface(s.get(), "text '" + text.substr(0, 24) + "'");
        entry.size = {float(s->w), float(s->h)};
      }
      it = cache.emplace(key, entry).first;
    }
    texture_ = it->second.texture;
    textureSize_ = it->second.size;
  }
  // Stamped on each draw, including when the texture was reused, so that visible text does not
  // become stale.
  if (auto it = cache.find(key); it != cache.end()) it->second.lastFrame = FrameNow();
  if (!texture_) return;

  // Place the block by the alignment: column 0..2 left to right, row 0..2 top to bottom.
  Vec2 size2 = textureSize_ / ctx.scale;
  int col = int(alignment) % 3, row = int(alignment) / 3;
  // Shifts by half the free width per column: a 100-wide text in a 300-wide rectangle moves by 0,
  // 100 or 200.
  float x = r.x + (r.w - size2.x) * 0.5f * float(col);
  float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + size2.y) * 0.5f : r.y + size2.y;
  const Affine2& m = layout.toCanvas;
  // True without rotation, skew or mirroring; in the other cases snapping corners to pixels would
  // distort the quad.
  bool upright = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
  if (upright) {
    // Whole window pixels keep the glyphs sharp.
    Vec2 tl = ctx.ToWindow(m.Apply({x, top}));
    Vec2 br = ctx.ToWindow(m.Apply({x + size2.x, top - size2.y}));
    tl = {std::round(tl.x), std::round(tl.y)};
    // At unscaled size the quad takes the texture's exact pixel dimensions, so one texel covers
    // one pixel and nothing is resampled.
    if (std::fabs(m.a - 1) < 1e-5f && std::fabs(m.d - 1) < 1e-5f) br = tl + textureSize_;
    Vec2 corners[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
    ctx.device.DrawQuad(texture_.get(), corners, {0, 0, 1, 1}, c);
    return;
  }
  DrawLocalQuad(ctx, layout, {x, top - size2.y, size2.x, size2.y}, texture_.get(), {0, 0, 1, 1}, c);
}

// Drops entries not drawn for more than `frames` frames: with 60, one last drawn in frame 100 goes
// from frame 161 on. A negative count empties the cache, whatever is in use; Text objects keep
// their textures through their own pointers.
void Text::TrimCache(int frames) {
  uint64_t now = FrameNow();
  auto& cache = TextureCache();
  for (auto it = cache.begin(); it != cache.end();) {
    bool stale = now > it->second.lastFrame + uint64_t(std::max(frames, 0));
    // A count above 1 means something besides the cache holds the texture. Erasing the entry would
    // free no memory and make the next Text with the same key render a duplicate.
    bool shared = it->second.texture && it->second.texture.use_count() > 1;
    if (frames < 0 || (stale && !shared))
      it = cache.erase(it);
    else
      ++it;
  }
}

size_t Text::CacheSize() { return TextureCache().size(); }

}  // namespace engine::ui
