// A window keeps its canvas between frames and draws only what changed:
// which frames are drawn in full, in part or not at all, and that a canvas
// drawn again in part shows exactly what one drawn in full shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RetainedCanvas.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::PixelRect;
using engine::Rect;
using engine::RetainedCanvas;
using engine::Vec2;

namespace {

constexpr Vec2 kPixels{200, 200};

void AddQuad(DrawList& list, std::uint64_t textureId, Rect r, Color c = Color::White()) {
  DrawCommand d;
  d.kind = DrawCommand::Kind::Triangles;
  d.textureId = textureId;
  d.firstVertex = int(list.vertices.size());
  d.vertexCount = 4;
  d.firstIndex = int(list.indices.size());
  d.indexCount = 6;
  list.vertices.push_back({{r.x, r.y}, {0, 0}, c});
  list.vertices.push_back({{r.x + r.w, r.y}, {1, 0}, c});
  list.vertices.push_back({{r.x + r.w, r.y + r.h}, {1, 1}, c});
  list.vertices.push_back({{r.x, r.y + r.h}, {0, 1}, c});
  for (int i : {0, 1, 2, 0, 2, 3}) list.indices.push_back(i);
  list.commands.push_back(d);
}

void AddCommand(DrawList& list, DrawCommand::Kind kind, std::uint64_t textureId = 0, bool onCanvas = true) {
  DrawCommand d;
  d.kind = kind;
  d.textureId = textureId;
  d.onCanvas = onCanvas;
  list.commands.push_back(d);
}

// A frame like a screen's: a clear, a camera drawing into its target, the
// target shown, two pictures far apart.
struct Scene {
  Rect cloud{20, 20, 40, 20};
  Color cloudColour = Color::White();
  Rect star{150, 160, 10, 10};
  Rect inTarget{0, 0, 8, 8};
  std::uint64_t cloudTexture = 7;
  bool extraCommand = false;
  DrawList List() const {
    DrawList l;
    AddCommand(l, DrawCommand::Kind::Clear);
    AddCommand(l, DrawCommand::Kind::Target, 9, false);
    AddQuad(l, 3, inTarget);
    l.commands.back().onCanvas = false;
    AddCommand(l, DrawCommand::Kind::Target, 0, true);
    AddQuad(l, 9, {100, 10, 40, 40});
    AddQuad(l, cloudTexture, cloud, cloudColour);
    AddQuad(l, 8, star);
    if (extraCommand) AddQuad(l, 8, {0, 0, 4, 4});
    return l;
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(Scene&)> change;
  Vec2 pixels;
  bool full;
  int rects;  // when not full
};

class RetainedCanvasChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RetainedCanvasChangeTest, AFrameIsDrawnOnlyAsFarAsItChanged) {
  const ChangeCase& c = GetParam();
  RetainedCanvas canvas;
  Scene before;
  ASSERT_TRUE(canvas.Update(before.List(), {1, 1}, kPixels).full) << "the first frame is drawn in full";
  Scene after = before;
  c.change(after);
  const RetainedCanvas::Change change = canvas.Update(after.List(), {1, 1}, c.pixels);
  EXPECT_EQ(change.full, c.full);
  if (!c.full) {
    EXPECT_EQ(int(change.dirty.size()), c.rects);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RetainedCanvasChangeTest,
    ::testing::Values(
        ChangeCase{"Unchanged", [](Scene&) {}, kPixels, false, 0},
        ChangeCase{"MovedByLessThanAPixel", [](Scene& s) { s.cloud.x += 0.3f; }, kPixels, false, 0},
        ChangeCase{"MovedByPixels", [](Scene& s) { s.cloud.x += 3; }, kPixels, false, 1},
        ChangeCase{"FadedALittle", [](Scene& s) { s.cloudColour.a = 0.9f; }, kPixels, false, 1},
        ChangeCase{"FadedLessThanAShade", [](Scene& s) { s.cloudColour.a = 0.999f; }, kPixels, false, 0},
        ChangeCase{"TwoFarApartMoved",
                   [](Scene& s) {
                     s.cloud.y += 2;
                     s.star.x -= 2;
                   },
                   kPixels, false, 2},
        ChangeCase{"AnotherPicture", [](Scene& s) { s.cloudTexture = 70; }, kPixels, true, 0},
        ChangeCase{"ACommandMore", [](Scene& s) { s.extraCommand = true; }, kPixels, true, 0},
        ChangeCase{"ChangedInsideACameraTarget", [](Scene& s) { s.inTarget.x += 2; }, kPixels, true, 0},
        ChangeCase{"AWindowOfAnotherSize", [](Scene&) {}, Vec2{150, 150}, true, 0},
        ChangeCase{"MostOfTheCanvasMoved", [](Scene& s) { s.cloud = {0, 0, 200, 150}; }, kPixels, true, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

TEST(RetainedCanvasTest, ASlowMoveIsDrawnOncePerPixelFromWhereItWasDrawn) {
  RetainedCanvas canvas;
  Scene s;
  canvas.Update(s.List(), {1, 1}, kPixels);
  int redrawn = 0;
  for (int frame = 0; frame < 20; ++frame) {
    s.cloud.x += 0.25f;  // a quarter pixel a frame: 5 pixels in 20 frames
    const RetainedCanvas::Change c = canvas.Update(s.List(), {1, 1}, kPixels);
    ASSERT_FALSE(c.full);
    redrawn += c.dirty.empty() ? 0 : 1;
    // What is kept is what was drawn: always less than a pixel from the truth.
    const float shownX = canvas.shown().vertices[size_t(canvas.shown().commands[5].firstVertex)].position.x;
    EXPECT_LT(std::fabs(shownX - s.cloud.x), 1.f) << "frame " << frame;
  }
  EXPECT_EQ(redrawn, 5);
}

// Held drift: a frame whose only change is pieces drifting by a pixel
// draws nothing; anything else draws, and the held steps go with it.
struct DriftCase {
  const char* name;
  std::function<void(Scene&)> change;
  bool held;
  int rects;              // drawn rectangles when not held
  bool cloudAtNewPlace;   // the canvas shows the cloud where it is now
};

class RetainedCanvasDriftTest : public ::testing::TestWithParam<DriftCase> {};

TEST_P(RetainedCanvasDriftTest, OnlyAPixelsDriftWaitsForItsTurn) {
  const DriftCase& c = GetParam();
  RetainedCanvas canvas;
  Scene s;
  ASSERT_TRUE(canvas.Update(s.List(), {1, 1}, kPixels, true).full);
  const Rect drawnAt = s.cloud;
  c.change(s);
  const RetainedCanvas::Change change = canvas.Update(s.List(), {1, 1}, kPixels, true);
  ASSERT_FALSE(change.full);
  EXPECT_EQ(change.held, c.held);
  EXPECT_EQ(int(change.dirty.size()), c.held ? 0 : c.rects);
  const DrawList& shown = canvas.shown();
  const Vec2 corner = shown.vertices[size_t(shown.commands[5].firstVertex)].position;
  const Vec2 expected = c.cloudAtNewPlace ? Vec2{s.cloud.x, s.cloud.y} : Vec2{drawnAt.x, drawnAt.y};
  EXPECT_FLOAT_EQ(corner.x, expected.x);
  EXPECT_FLOAT_EQ(corner.y, expected.y);
  // Not held any longer (its turn came): the step is drawn.
  const RetainedCanvas::Change turn = canvas.Update(s.List(), {1, 1}, kPixels, false);
  EXPECT_FALSE(turn.held);
  EXPECT_EQ(turn.dirty.empty(), c.cloudAtNewPlace) << "a held step is drawn when its turn comes";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RetainedCanvasDriftTest,
    ::testing::Values(
        DriftCase{"OnePixelAcross", [](Scene& s) { s.cloud.x += 1; }, true, 0, false},
        DriftCase{"OnePixelAslant", [](Scene& s) { s.cloud.x -= 1, s.cloud.y += 1; }, true, 0, false},
        DriftCase{"TwoPixels", [](Scene& s) { s.cloud.x += 2; }, false, 1, true},
        DriftCase{"APixelAndAFade",
                  [](Scene& s) {
                    s.cloud.x += 1;
                    s.cloudColour.a = 0.8f;
                  },
                  false, 1, true},
        DriftCase{"GrewByAPixel", [](Scene& s) { s.cloud.w += 1; }, false, 1, true},
        DriftCase{"APixelWhileAnotherMoved",
                  [](Scene& s) {
                    s.cloud.x += 1;
                    s.star.x -= 5;
                  },
                  false, 2, true}),
    [](const ::testing::TestParamInfo<DriftCase>& i) { return std::string(i.param.name); });

TEST(RetainedCanvasTest, TheRectangleDrawnAgainCoversWhereThePictureWasAndIs) {
  RetainedCanvas canvas;
  Scene s;
  canvas.Update(s.List(), {0.5f, 0.5f}, {100, 100});
  s.cloud.x += 10;
  const RetainedCanvas::Change c = canvas.Update(s.List(), {0.5f, 0.5f}, {100, 100});
  ASSERT_EQ(c.dirty.size(), 1u);
  const PixelRect r = c.dirty[0];
  // The cloud went from canvas x 20..60 to 30..70, y 20..40: pixels 10..35, 10..20 at half scale, one more round.
  EXPECT_LE(r.x, 9);
  EXPECT_LE(r.y, 9);
  EXPECT_GE(r.x + r.w, 36);
  EXPECT_GE(r.y + r.h, 21);
  EXPECT_LE(r.w * r.h, 40 * 20) << "no more than the two places and a pixel round";
}

// ---- the device, pixel for pixel ---------------------------------------------

class RetainedDeviceTest : public ::testing::Test {
 protected:
  static constexpr int kCanvas = 200;

  struct Shot {
    std::vector<Uint8> pixels;
    engine::RenderDevice::RedrawCounts redraws;
    std::vector<bool> presented;
  };

  // Draws `frames` (cloud positions) on a device showing the canvas in a
  // window of `window` pixels, and reads the last one back.
  // With `holdFrames`, drifting pieces wait that many frames (of 1/60 s) for their turn.
  Shot Draw(const std::vector<Vec2>& frames, int window, bool retained, double holdFrames = 0) {
    Shot shot;
    engine::RenderDevice device;
    engine::RenderDevice::Options o;
    o.headless = true;
    o.width = o.height = kCanvas;
    o.windowWidth = o.windowHeight = window;
    o.retained = retained;
    double now = 0;
    o.driftHold = holdFrames / 60;
    o.clock = [&now] { return now; };
    EXPECT_TRUE(device.Open(o));
    auto solid = [](Uint8 r, Uint8 g, Uint8 b, Uint8 a, int w, int h) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
      // A lighter stripe, so a picture drawn a pixel off shows.
      SDL_Rect stripe{0, 0, w / 3, h};
      SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, 255, 255, 255, a));
      auto t = engine::Texture::FromSurface(s, "solid");
      SDL_FreeSurface(s);
      return t;
    };
    auto hill = solid(40, 140, 60, 255, 64, 64);
    auto cloud = solid(200, 80, 90, 160, 50, 30);
    for (const Vec2& at : frames) {
      device.Clear({0.1f, 0.1f, 0.3f, 1});
      const Vec2 h[4] = {{0, 120}, {200, 120}, {200, 200}, {0, 200}};
      device.DrawQuad(hill.get(), h, {0, 0, 1, 1}, Color::White());
      const Vec2 c[4] = {{at.x, at.y}, {at.x + 70, at.y}, {at.x + 70, at.y + 40}, {at.x, at.y + 40}};
      device.DrawQuad(cloud.get(), c, {0, 0, 1, 1}, Color::White());
      device.FillRect({150, 20, 30, 30}, {0.9f, 0.9f, 0.2f, 1});
      device.FrameDone();
      shot.presented.push_back(device.Present());
      now += 1.0 / 60;
    }
    const auto file = std::filesystem::temp_directory_path() /
                      ("leapstone_retained_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(device.SaveScreenshot(file.string()));
    if (SDL_Surface* png = IMG_Load(file.string().c_str())) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
      const auto* p = static_cast<const Uint8*>(rgba->pixels);
      for (int y = 0; y < rgba->h; ++y)
        shot.pixels.insert(shot.pixels.end(), p + y * rgba->pitch, p + y * rgba->pitch + rgba->w * 4);
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(png);
    }
    std::filesystem::remove(file);
    shot.redraws = device.redraws();
    return shot;
  }
};

TEST_F(RetainedDeviceTest, ACanvasDrawnAgainInPartShowsWhatOneDrawnInFullShows) {
  for (int window : {kCanvas, 150, 260}) {
    SCOPED_TRACE("window " + std::to_string(window));
    const std::vector<Vec2> moves = {{10, 30}, {10, 30}, {24, 33}, {60, 90}, {60.2f, 90}};
    const Shot partly = Draw(moves, window, true);
    const Shot whole = Draw({moves.back()}, window, true);
    ASSERT_FALSE(partly.pixels.empty());
    EXPECT_EQ(partly.pixels, whole.pixels);
    EXPECT_EQ(partly.redraws.full, 1u);
    EXPECT_EQ(partly.redraws.partial, 2u);
    EXPECT_EQ(partly.redraws.skipped, 2u) << "the same frame, and a move of a fifth of a pixel";
    EXPECT_EQ(partly.presented, (std::vector<bool>{true, false, true, true, false}));
  }
}

TEST_F(RetainedDeviceTest, ADriftTakesItsPixelStepsOnlyWhenItsTurnComes) {
  // A quarter pixel a frame: a pixel's step every fourth frame, 25 frames.
  std::vector<Vec2> drift;
  for (int f = 0; f <= 24; ++f) drift.push_back({10 + 0.25f * float(f), 30});
  const Shot asItMoves = Draw(drift, kCanvas, true);
  const Shot held = Draw(drift, kCanvas, true, 10.5);
  const Shot whole = Draw({drift.back()}, kCanvas, true);
  auto presents = [](const Shot& s) { return std::count(s.presented.begin(), s.presented.end(), true); };
  EXPECT_EQ(presents(asItMoves), 7) << "the first frame and each pixel's step";
  // Held: a step waits while the last drawing is under 10.5 frames old, and
  // goes at once when the next pixel comes (never two pixels at a time).
  EXPECT_EQ(presents(held), 4);
  EXPECT_EQ(held.redraws.held, 12u) << "three steps, each waiting four frames";
  EXPECT_EQ(held.pixels, whole.pixels) << "the last step, drawn, shows the cloud where it is";
}

TEST_F(RetainedDeviceTest, AKeptCanvasLooksLikeAFrameDrawnStraightIntoTheWindow) {
  const Shot kept = Draw({{10, 30}, {24, 33}}, kCanvas, true);
  const Shot straight = Draw({{24, 33}}, kCanvas, false);
  ASSERT_EQ(kept.pixels.size(), straight.pixels.size());
  EXPECT_EQ(kept.pixels, straight.pixels);
}

}  // namespace
