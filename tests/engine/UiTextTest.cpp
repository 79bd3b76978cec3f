// Fonts through fonts.json and fontconfig, and text rendered with SDL2_ttf.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestHarness.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Checks fonts and text from lookup to pixels. Fonts are loaded by key, their text is measured or
// rendered to a surface, and this helper counts the solid pixels so that blank output and filled
// boxes can both be told from real strokes. The fallback test relies on captured log lines and on
// the font cache, which outlives a single test. The last test goes through a canvas on an
// offscreen device and reads the frame back.
int OpaquePixels(SDL_Surface* s) {
  int count = 0;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
      // width. The factor 4 requires a surface with 32-bit pixels.
      Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
      Uint8 r, g, b, a;
      SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
      // Faint antialiased edges, up to a quarter of full alpha, are not counted.
      if (a > 64) ++count;
    }
  SDL_UnlockSurface(s);
  return count;
}

struct LineCase {
  const char* font;
  const char* text;
};

TEST(UiTextTest, HangulAndKanaLinesRenderRealGlyphs) {
  test::LogCapture log;
  // A cached font logs nothing when loaded again, so the cache is emptied for the log check at the
  // end to cover these loads.
  Font::ClearCache();
  const LineCase cases[] = {
      {"Fonts/Cafe24Dangdanghae/Cafe24Dangdanghae", "안녕하세요 Leapstone"},
      {"Fonts/KoreanFont", "돌을 모두 모았다"},
      {"Fonts/NotoSansCJKkr-Regular", "こんにちは カタカナ"},
      {"Fonts/JapaneseFont", "ひらがな 漢字 ステージ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    auto font = Font::Load(c.font);
    EXPECT_FALSE(font->fellBack()) << "family " << font->family();
    EXPECT_TRUE(font->HasGlyphs(c.text));  // no missing-glyph boxes
    TextLayoutOptions o;
    o.pixelSize = 32;
    SurfacePtr s = RenderTextSurface(*font, c.text, o);
    ASSERT_TRUE(s);
    // At size 32 this asks for more than 160 pixels, about five full-width glyphs.
    EXPECT_GT(s->w, 32 * 5);
    // Real strokes cover a good share of the line, but far from all of it.
    int opaque = OpaquePixels(s.get());
    // On a 300 by 40 surface the count must lie between 600 and 6000: a blank line falls below,
    // solid blocks go above.
    EXPECT_GT(opaque, s->w * s->h / 20);
    EXPECT_LT(opaque, s->w * s->h / 2);
  }
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(UiTextTest, MissingFamilyFallsBackToAnInstalledCjkFaceWithOneLogLine) {
  test::LogCapture log;
  auto font = Font::Create("Fonts/Missing", "No Such Family 42", "Bold");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Fonts/Missing"), std::string::npos);
  EXPECT_NE(log.lines[0].find("No Such Family 42"), std::string::npos);
  EXPECT_TRUE(font->fellBack());
  EXPECT_FALSE(font->file().empty());
  EXPECT_TRUE(font->HasGlyphs("한국어 かな 漢字"));

  // Emptied so that the count below covers the second font alone.
  log.lines.clear();
  auto unlisted = Font::Load("Fonts/NotInTheTable");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Fonts/NotInTheTable"), std::string::npos);
  EXPECT_TRUE(unlisted->HasGlyphs("안녕"));
  EXPECT_EQ(Font::Load("Fonts/NotInTheTable"), unlisted);  // cached: no second line
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(UiTextTest, LinesBreakAtNewlinesAndWrapTextWithoutSpaces) {
  auto font = Font::Load("Fonts/JapaneseFont");
  TextLayoutOptions o;
  o.pixelSize = 24;
  Vec2 one = MeasureText(*font, "ステージ", o);
  Vec2 two = MeasureText(*font, "ステージ\nクリア", o);
  // The factor is below 2 to leave room for line spacing: if one line is 30 high, two must exceed
  // 45.
  EXPECT_GT(two.y, one.y * 1.5f);

  // A Japanese sentence has no spaces; it still wraps inside 120 pixels.
  const char* sentence = "すべての石を集めてステージをクリアしよう";
  Vec2 unwrapped = MeasureText(*font, sentence, o);
  o.wrapWidth = 120;
  Vec2 wrapped = MeasureText(*font, sentence, o);
  EXPECT_GT(unwrapped.x, 120.f);
  EXPECT_LE(wrapped.x, 120.f);
  // Twenty characters about 24 pixels wide make some 480 pixels, roughly four lines of 120, so
  // three is a cautious minimum.
  EXPECT_GE(wrapped.y, one.y * 3);
  // The wrap width still applies here; the two spare pixels admit the first line but no second
  // one.
  o.maxHeight = int(one.y) + 2;  // truncated to the lines that fit
  EXPECT_NEAR(MeasureText(*font, sentence, o).y, one.y, 0.5f);
}

TEST(UiTextTest, CanvasTextIsDrawnInsideItsRectangleOnTheDevice) {
  // The final 0 keeps a driver already set in the environment. This has to come before the device
  // opens.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  RenderDevice device;
  ASSERT_TRUE(device.Open({true, 720, 1280, "ui text"}));
  {
    // Lives in an inner block so that the engine and its UI system are destroyed while the device
    // is still open.
    test::Harness h;
    UiSystem& ui = h.engine.AddSystem(std::make_unique<UiSystem>());
    GameObject& canvas = h.Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& label = h.Create("label", &canvas.transform());
    // Anchored at the top left with y pointing up, so {100, -200} and 400 by 100 become columns
    // 100 to 499 and rows 200 to 299 in the picture.
    label.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {100, -200}, {400, 100});
    Text& text = label.AddComponent<Text>();
    text.SetFont("Fonts/KoreanFont");
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    text.text = "스테이지 1";

    device.Clear(Color::Black());
    ui.DrawCanvases(device);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_RenderReadPixels(device.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch), 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) {
        // The pitch is divided by 4 because the index counts 32-bit pixels, not bytes.
        Uint32 p = static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
        if (((p >> 8) & 0xFF) < 128) continue;  // green channel: lit by white glyphs
        bool in = x >= 100 && x < 500 && y >= 200 && y < 300;
        (in ? inside : outside)++;
      }
    SDL_FreeSurface(shot);
    EXPECT_GT(inside, 400);
    // The frame was cleared to black, so a single bright pixel out here means text left its
    // rectangle.
    EXPECT_EQ(outside, 0);
    EXPECT_GT(text.preferredWidth(), 100.f);
    EXPECT_LT(text.preferredWidth(), 400.f);
    EXPECT_EQ(Text::CacheSize(), 1u);
  }
  device.Close();
}

}  // namespace
