// Drawing checked on real pixels of an offscreen device: sorting, sliced
// sprites, full transforms, cameras (culling, viewports, targets), tilemaps,
// lines, overlays and sprite loading from SVG and PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "OffscreenRenderTest.h"
#include "TempAssetRoot.h"
#include "TestHarness.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

class RenderTest : public test::OffscreenRenderTest {
 protected:
  // A camera at the origin showing 20 x 20 world units: 10 canvas pixels a unit.
  Camera& MakeMainCamera(Color background = kBlack) {
    auto& go = h->Create("Main Camera");
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<Camera>();
    cam.orthographicSize = 10;
    cam.backgroundColor = background;
    return cam;
  }

  static std::shared_ptr<Texture> MakeTexture(int w, int h, const std::function<Color(int, int)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Color c = pixel(x, y);
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = Uint8(c.r * 255);
        p[1] = Uint8(c.g * 255);
        p[2] = Uint8(c.b * 255);
        p[3] = Uint8(c.a * 255);
      }
    auto t = Texture::FromSurface(s, "test");
    SDL_FreeSurface(s);
    return t;
  }
  static std::shared_ptr<Sprite> SolidSprite(Color c, int pixels, float ppu) {
    return Sprite::FromTexture(MakeTexture(pixels, pixels, [c](int, int) { return c; }), ppu);
  }

  SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec3 pos = {}) {
    auto& go = h->Create(name);
    go.transform().SetLocalPosition(pos);
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = std::move(sprite);
    return sr;
  }
  // A stage-like picture: a background stretched past the view as a stage's
  // is (about 1.5 times across, 5 times up), tiles overhanging every edge, a
  // mirrored sprite and a faded one across the edges.
  void StageLikePicture() {
    MakeMainCamera();
    auto bricks = MakeTexture(128, 128, [](int x, int y) {
      bool mortar = y % 16 == 0 || (x + (y / 16) % 2 * 16) % 32 == 0;
      return mortar ? Color{0.1f, 0.08f, 0.15f, 1} : Color{float(x) / 127.f, 0.3f, float(y) / 127.f, 1};
    });
    auto& bg = AddSprite("bg", Sprite::FromTexture(bricks, 16), {1.3f, -3.1f, 0});
    bg.drawMode = SpriteDrawMode::Sliced;
    bg.size = {24, 38};
    bg.sortingOrder = -10;
    auto& map = h->Create("grid").AddComponent<Tilemap>();
    map.gameObject().AddComponent<TilemapRenderer>();
    auto tile = std::make_shared<TileAsset>();
    tile->sprite = Sprite::FromTexture(
        MakeTexture(16, 16,
                    [](int x, int y) {
                      return Color{0.9f, x < 8 ? 0.3f : 0.6f, y < 8 ? 0.1f : 0.5f, x == 0 || y == 0 ? 0.5f : 1.f};
                    }),
        14);
    const int t = map.AddTileAsset(tile);
    map.transform().SetLocalPosition({-10.6f, -10.3f, 0});
    for (int y = 0; y < 24; y += 3)
      for (int x = 0; x < 24; ++x) map.SetTileIndex(x, y, t);
    auto& mirrored = AddSprite("mirrored", Sprite::FromTexture(bricks, 40), {9, 4, 0});
    mirrored.flipX = true;
    mirrored.sortingOrder = 5;
    auto& faded = AddSprite("faded", SolidSprite(kGreen, 20, 2), {-9, -8, 0});
    faded.color = {1, 1, 1, 0.5f};
    faded.sortingOrder = 6;
  }
  std::vector<Uint8> Frame() {
    h->Step();
    std::vector<Uint8> px(size_t(kCanvas * kCanvas * 4));
    EXPECT_EQ(SDL_RenderReadPixels(device.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kCanvas * 4), 0);
    return px;
  }
};

::testing::AssertionResult Near(Color got, Color want) {
  const float tol = 0.1f;
  if (std::fabs(got.r - want.r) < tol && std::fabs(got.g - want.g) < tol && std::fabs(got.b - want.b) < tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

// ---- sorting --------------------------------------------------------------------

struct SortCase {
  const char* name;
  const char* layerA;
  int orderA;
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  bool aOnTop;
};

class RenderSortTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderSortTest, OverlappingSpritesDrawInSortOrder) {
  const SortCase& c = GetParam();
  auto& cam = MakeMainCamera();
  // A is made first, so B wins every tie of the tree order.
  auto& a = AddSprite("A", SolidSprite(kRed, 40, 10), {0, 0, c.zA});
  a.SetSortingLayerName(c.layerA);
  a.sortingOrder = c.orderA;
  auto& b = AddSprite("B", SolidSprite(kBlue, 40, 10), {1, 0, c.zB});
  b.SetSortingLayerName(c.layerB);
  b.sortingOrder = c.orderB;
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0.5f, 0}), c.aOnTop ? kRed : kBlue));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-1.5f, 0}), kRed));  // A alone
  EXPECT_TRUE(Near(PixelAtWorld(cam, {2.5f, 0}), kBlue));  // B alone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSortTest,
    ::testing::Values(SortCase{"TieGoesToTreeOrder", "Default", 0, 0, "Default", 0, 0, false},
                      SortCase{"HigherOrderWins", "Default", 1, 0, "Default", 0, 0, true},
                      SortCase{"NegativeOrderLoses", "Default", 0, 0, "Default", -5, 0, true},
                      SortCase{"SortingLayerBeatsOrder", "Character", 0, 0, "Default", 100, 0, true},
                      SortCase{"LowerSortingLayerLoses", "Default", 100, 0, "Character", 0, 0, false},
                      SortCase{"NearerZWins", "Default", 0, 0, "Default", 0, 5, true},
                      SortCase{"OrderBeatsZ", "Default", 0, -5, "Default", 1, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sprites ----------------------------------------------------------------------

TEST_F(RenderTest, SlicedSpriteKeepsCornersAtNaturalSize) {
  MakeMainCamera();
  // 30 x 30 pixels, 10-pixel borders: red corners, green edges, blue middle.
  auto tex = MakeTexture(30, 30, [](int x, int y) {
    bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
    return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
  });
  auto sprite = Sprite::FromTexture(tex, 10);
  for (float& b : sprite->border) b = 10;
  auto& sr = AddSprite("panel", sprite);
  sr.drawMode = SpriteDrawMode::Sliced;
  sr.size = {12, 8};  // 120 x 80 canvas pixels: x 40..160, y 60..140
  h->Step();
  EXPECT_EQ(sr.DrawnSize(), (Vec2{12, 8}));
  EXPECT_TRUE(Near(Pixel(45, 65), kRed));  // inside the 10-pixel corner
  EXPECT_TRUE(Near(Pixel(155, 135), kRed));
  EXPECT_TRUE(Near(Pixel(56, 65), kGreen));  // just past the corner along the top
  EXPECT_TRUE(Near(Pixel(45, 76), kGreen));  // just past the corner down the side
  EXPECT_TRUE(Near(Pixel(100, 100), kBlue));
  EXPECT_TRUE(Near(Pixel(36, 100), kBlack));  // outside
  Rect b = sr.WorldBounds();
  EXPECT_NEAR(b.w, 12, 1e-4);
  EXPECT_NEAR(b.h, 8, 1e-4);
}

TEST_F(RenderTest, RotatedMirroredScaledSpriteLandsWhereItsTransformPutsIt) {
  auto& cam = MakeMainCamera();
  // 2 x 2 units, its top-right quarter red.
  auto tex = MakeTexture(20, 20, [](int x, int y) { return x >= 10 && y < 10 ? kRed : kWhite; });
  auto& parent = h->Create("parent");
  parent.transform().SetLocalRotation(90);
  auto& go = h->Create("child", &parent.transform());
  go.transform().SetLocalScale({-2, 1, 1});
  go.AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(tex, 10);
  h->Step();
  // Mirrored and stretched along x to [-2, 2] x [-1, 1], red at x < 0, y > 0;
  // turned a quarter counter-clockwise: [-1, 1] x [-2, 2], red at x < 0, y < 0.
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-0.5f, -1.5f}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-0.5f, -0.5f}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0.5f, -1.5f}), kWhite));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-0.5f, 1.5f}), kWhite));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0.5f, 1.5f}), kWhite));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-0.5f, -2.5f}), kBlack));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {1.5f, 0}), kBlack));
}

TEST_F(RenderTest, FlipMirrorsAboutThePivot) {
  auto& cam = MakeMainCamera();
  // 4 x 2 units with its pivot on the left edge; the left half red.
  auto sprite =
      Sprite::FromTexture(MakeTexture(40, 20, [](int x, int) { return x < 20 ? kRed : kWhite; }), 10, {0, 0.5f});
  auto& sr = AddSprite("flag", sprite);
  sr.flipX = true;
  h->Step();
  // Mirrored about x = 0: it now spans [-4, 0], red nearest the pivot.
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-1, 0}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-3, 0}), kWhite));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {1, 0}), kBlack));
  Rect b = sr.WorldBounds();
  EXPECT_NEAR(b.x, -4, 1e-4);
  EXPECT_NEAR(b.w, 4, 1e-4);
}

TEST_F(RenderTest, TiledSpriteRepeatsAtNaturalSize) {
  auto& cam = MakeMainCamera();
  // 2 units wide: left half red, right half white; tiled over 6 units.
  auto sprite = Sprite::FromTexture(MakeTexture(20, 20, [](int x, int) { return x < 10 ? kRed : kWhite; }), 10);
  auto& sr = AddSprite("floor", sprite);
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {5, 2};  // x from -2.5: tiles at -2.5, -0.5, 1.5 (the last cut at 2.5)
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-2.0f, 0}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-1.0f, 0}), kWhite));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0.0f, 0}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {1.0f, 0}), kWhite));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {2.0f, 0}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {3.0f, 0}), kBlack));
}

// ---- drawing only what is seen -------------------------------------------------------

struct ClipCase {
  const char* name;
  Vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left of the texture
  bool kept;
  Vec2 firstPosition, firstUv;  // corner 0 after the cut
};

class ClipQuadTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipQuadTest, CutsTheQuadAndItsTextureTogether) {
  const ClipCase& c = GetParam();
  RenderVertex v[4];
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) v[i] = {c.corners[i], uv[i], kWhite};
  ASSERT_EQ(ClipQuad(v, {0, 0, 100, 100}), c.kept);
  if (!c.kept) return;
  EXPECT_NEAR(v[0].position.x, c.firstPosition.x, 1e-3f);
  EXPECT_NEAR(v[0].position.y, c.firstPosition.y, 1e-3f);
  EXPECT_NEAR(v[0].uv.x, c.firstUv.x, 1e-4f);
  EXPECT_NEAR(v[0].uv.y, c.firstUv.y, 1e-4f);
  // Every corner keeps the texture point the uncut quad had there.
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = c.corners[1] - c.corners[0], b = c.corners[3] - c.corners[0], d = v[i].position - c.corners[0];
    const float det = Vec2::Cross(a, b);
    EXPECT_NEAR(v[i].uv.x, Vec2::Cross(d, b) / det, 1e-4f) << i;
    EXPECT_NEAR(v[i].uv.y, Vec2::Cross(a, d) / det, 1e-4f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Quads, ClipQuadTest,
    ::testing::Values(
        ClipCase{"inside", {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, true, {10, 10}, {0, 0}},
        ClipCase{"outside", {{110, 10}, {150, 10}, {150, 50}, {110, 50}}, false, {}, {}},
        ClipCase{"overLeftAndTop", {{-100, -20}, {100, -20}, {100, 80}, {-100, 80}}, true, {0, 0}, {0.5f, 0.2f}},
        ClipCase{"mirrored", {{150, 0}, {50, 0}, {50, 100}, {150, 100}}, true, {100, 0}, {0.5f, 0}},
        ClipCase{"quarterTurn", {{0, -100}, {0, 100}, {-100, 100}, {-100, -100}}, false, {}, {}},
        ClipCase{"quarterTurnOverTheTop", {{50, -100}, {50, 100}, {0, 100}, {0, -100}}, true, {50, 0}, {0.5f, 0}},
        ClipCase{"turnedByAnAngleIsLeft", {{-10, 0}, {50, -30}, {80, 30}, {20, 60}}, true, {-10, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// A stage-like picture: a background stretched past the view as a stage's
// is (about 1.5 times across, 5 times up), tiles overhanging every edge, a
// mirrored sprite and a faded one across the edges. Cut to the view or not,
// the canvas shows the same picture but for roundings: SDL takes whole texels,
// so a cut through a stretched texel may move what follows by up to half a
// stretched texel (and soften it a little differently); every pixel is
// found, nearly, within three pixels of where the uncut drawing has it.
TEST_F(RenderTest, CuttingQuadsToTheViewKeepsThePicture) {
  device.SetExactCopies(false);  // every quad scaled as it is drawn, the case cutting is for
  StageLikePicture();
  auto frame = [&] { return Frame(); };
  system->SetClipQuads(false);
  const std::vector<Uint8> uncut = frame();
  system->SetClipQuads(true);
  const std::vector<Uint8> cut = frame();
  auto at = [](const std::vector<Uint8>& px, int x, int y, int k) {
    return int(px[size_t((y * kCanvas + x) * 4 + k)]);
  };
  int moved = 0, lit = 0;
  for (int y = 0; y < kCanvas; ++y)
    for (int x = 0; x < kCanvas; ++x) {
      lit += at(cut, x, y, 0) + at(cut, x, y, 1) + at(cut, x, y, 2) > 0 ? 1 : 0;
      int best = 255;
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kCanvas || ny >= kCanvas) continue;
          int d = 0;
          for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(at(uncut, nx, ny, k) - at(cut, x, y, k)));
          best = std::min(best, d);
        }
      moved += best > 24 ? 1 : 0;
    }
  EXPECT_GT(lit, kCanvas * kCanvas * 9 / 10) << "the picture covers the canvas";
  EXPECT_LE(moved, kCanvas * kCanvas / 100) << "pixels not within three pixels of the uncut drawing";
}

// The same picture copied one to one (from copies scaled once, edges on
// whole pixels), cut to the view or not, against SDL scaling every quad at
// every frame: a rounded edge or a tile one pixel wider moves where a
// texel's edge falls and how it is softened, so a pixel may show a blend of
// two neighbours; every pixel's colour is found, nearly, within the colours
// the plain drawing has within two pixels of it.
struct QuickDrawCase {
  const char* name;
  bool cut;
};

class QuickDrawTest : public RenderTest, public ::testing::WithParamInterface<QuickDrawCase> {};

TEST_P(QuickDrawTest, KeepsThePictureSdlDrawsScalingEveryQuad) {
  StageLikePicture();
  system->SetClipQuads(false);
  device.SetExactCopies(false);
  const std::vector<Uint8> plain = Frame();
  system->SetClipQuads(GetParam().cut);
  device.SetExactCopies(true);
  const std::vector<Uint8> quick = Frame();
  ASSERT_TRUE(device.copiesExactly()) << "the offscreen device draws with the software renderer";
  auto at = [](const std::vector<Uint8>& px, int x, int y, int k) {
    return int(px[size_t((y * kCanvas + x) * 4 + k)]);
  };
  int strange = 0, lit = 0;
  for (int y = 0; y < kCanvas; ++y)
    for (int x = 0; x < kCanvas; ++x) {
      lit += at(quick, x, y, 0) + at(quick, x, y, 1) + at(quick, x, y, 2) > 0 ? 1 : 0;
      bool within = true;
      for (int k = 0; k < 3 && within; ++k) {
        int lo = 255, hi = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= kCanvas || ny >= kCanvas) continue;
            lo = std::min(lo, at(plain, nx, ny, k));
            hi = std::max(hi, at(plain, nx, ny, k));
          }
        within = at(quick, x, y, k) >= lo - 24 && at(quick, x, y, k) <= hi + 24;
      }
      strange += within ? 0 : 1;
    }
  EXPECT_GT(lit, kCanvas * kCanvas * 9 / 10) << "the picture covers the canvas";
  EXPECT_LE(strange, kCanvas * kCanvas / 200) << "pixels whose colour the plain drawing has nowhere near them";
}

INSTANTIATE_TEST_SUITE_P(Ways, QuickDrawTest,
                         ::testing::Values(QuickDrawCase{"CopiedOneToOne", false},
                                           QuickDrawCase{"CutAndCopied", true}),
                         [](const ::testing::TestParamInfo<QuickDrawCase>& info) {
                           return std::string(info.param.name);
                         });

// The copies are made once: a picture that stands still draws from the same
// copies frame after frame, and the copies of a texture that goes away go
// with it.
TEST_F(QuickDrawTest, AStillPictureIsScaledOnceAndCopiedFromThenOn) {
  ASSERT_TRUE(device.copiesExactly()) << "the offscreen device draws with the software renderer";
  StageLikePicture();
  Frame();
  const auto made = device.scaledCopiesMade();
  const size_t kept = device.scaledCopies();
  EXPECT_GT(kept, 0u);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(device.scaledCopiesMade(), made) << "nothing scaled again";
  EXPECT_EQ(device.scaledCopies(), kept);
  auto& passing = AddSprite("passing", Sprite::FromTexture(MakeTexture(10, 10, [](int, int) { return kRed; }), 3));
  passing.sortingOrder = 9;
  Frame();
  EXPECT_EQ(device.scaledCopies(), kept + 1);
  passing.sprite.reset();  // the last hold on its texture
  Frame();
  EXPECT_EQ(device.scaledCopies(), kept) << "its copy went with the texture";
}

TEST_F(RenderTest, AnOpaquePictureDrawsWithoutBlendingUnlessItsColourFadesIt) {
  auto& cam = MakeMainCamera(kRed);
  auto opaque = SolidSprite(kBlue, 20, 10);
  auto clear = Sprite::FromTexture(MakeTexture(20, 20, [](int, int) { return Color{0, 0, 1, 0.5f}; }), 10);
  EXPECT_TRUE(opaque->texture->opaque());
  EXPECT_FALSE(clear->texture->opaque());
  AddSprite("opaque", opaque, {-5, 0, 0});
  auto& b = AddSprite("faded", opaque, {0, 0, 0});
  b.color = {1, 1, 1, 0.5f};
  AddSprite("clear", clear, {5, 0, 0});
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-5, 0}), kBlue));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0}), Color{0.5f, 0, 0.5f, 1}));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {5, 0}), Color{0.5f, 0, 0.5f, 1}));
}

TEST_F(RenderTest, TintMultipliesTheTexture) {
  auto& cam = MakeMainCamera();
  auto& sr = AddSprite("tinted", SolidSprite(kWhite, 20, 10));
  sr.color = {1, 0, 0, 1};
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0}), kRed));
}

// ---- cameras ------------------------------------------------------------------------

TEST_F(RenderTest, CullingMaskKeepsALayerToItsOwnCamera) {
  const int minimapLayer = Layers::NameToLayer("MiniMap");
  ASSERT_GE(minimapLayer, 0);
  auto& main = MakeMainCamera(kGreen);
  main.cullingMask = kAllLayers & ~(1u << minimapLayer);
  // A map camera in the top-right quarter of the canvas that sees only the map layer.
  auto& mapGo = h->Create("MiniMap Camera");
  auto& map = mapGo.AddComponent<Camera>();
  map.orthographicSize = 5;  // 100 pixels high: 10 pixels a unit
  map.cullingMask = 1u << minimapLayer;
  map.rect = {0.5f, 0, 0.5f, 0.5f};
  map.backgroundColor = kGrey;
  map.depth = 1;

  auto& marker = AddSprite("marker", SolidSprite(kRed, 40, 10));
  marker.gameObject().SetLayer(minimapLayer);
  auto& world = AddSprite("world", SolidSprite(kBlue, 20, 10));
  world.sortingOrder = 5;  // above the marker wherever both are drawn
  h->Step();

  EXPECT_TRUE(Near(Pixel(95, 105), kBlue));    // the main view: the world sprite only ...
  EXPECT_TRUE(Near(Pixel(100, 115), kGreen));  // ... no marker around it
  EXPECT_TRUE(Near(Pixel(150, 50), kRed));     // the map: the marker only
  EXPECT_TRUE(Near(Pixel(110, 10), kGrey));    // the map's own background
  EXPECT_TRUE(Near(Pixel(50, 50), kGreen));    // outside the map rectangle
  EXPECT_EQ(Camera::main(), &main);
}

TEST_F(RenderTest, CameraRendersIntoItsTargetTexture) {
  MakeMainCamera(kGreen);
  auto& go = h->Create("Target Camera");
  go.transform().SetLocalPosition({10, 0, 0});
  auto& cam = go.AddComponent<Camera>();
  cam.orthographicSize = 2;
  cam.backgroundColor = kGrey;
  cam.targetTexture = Texture::CreateTarget(40, 40);
  ASSERT_TRUE(cam.targetTexture);
  AddSprite("far", SolidSprite(kRed, 20, 10), {10, 0, 0});
  h->Step();
  EXPECT_TRUE(Near(Pixel(100, 100), kGreen));  // the main camera does not see x = 10
  device.SetTarget(cam.targetTexture.get());
  EXPECT_TRUE(Near(Pixel(20, 20), kRed));
  EXPECT_TRUE(Near(Pixel(2, 2), kGrey));
  device.SetTarget(nullptr);
}

TEST_F(RenderTest, WorldToScreenAndBackRoundTrip) {
  auto& go = h->Create("cam");
  go.transform().SetLocalPosition({3, -2, -10});
  auto& cam = go.AddComponent<Camera>();
  cam.orthographicSize = 4;
  cam.rect = {0.25f, 0.5f, 0.5f, 0.5f};  // canvas pixels x 50..150, y 100..200
  Vec2 centre = cam.WorldToScreenPoint({3, -2});
  EXPECT_NEAR(centre.x, 100, 1e-3);
  EXPECT_NEAR(centre.y, 150, 1e-3);
  Vec2 upRight = cam.WorldToScreenPoint({4, -1});  // 12.5 pixels a unit, y down
  EXPECT_NEAR(upRight.x, 112.5, 1e-3);
  EXPECT_NEAR(upRight.y, 137.5, 1e-3);
  for (Vec2 p : {Vec2{0, 0}, Vec2{-7.25f, 3.5f}, Vec2{100, -40}}) {
    Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  go.transform().SetLocalRotation(30);
  Vec2 q{1.5f, 2.5f};
  Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(q));
  EXPECT_NEAR(back.x, q.x, 1e-3);
  EXPECT_NEAR(back.y, q.y, 1e-3);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedOne) {
  auto& plain = h->Create("plain").AddComponent<Camera>();
  (void)plain;
  EXPECT_EQ(Camera::main(), nullptr);
  auto& a = MakeMainCamera();
  auto& b = MakeMainCamera();
  EXPECT_EQ(Camera::main(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &b);
  b.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, OffscreenRenderersAreCulledAndInactiveOnesNotDrawn) {
  MakeMainCamera();
  AddSprite("seen", SolidSprite(kRed, 10, 10));
  AddSprite("far away", SolidSprite(kRed, 10, 10), {50, 0, 0});
  AddSprite("hidden", SolidSprite(kRed, 10, 10)).gameObject().SetActive(false);
  AddSprite("disabled", SolidSprite(kRed, 10, 10)).SetEnabled(false);
  h->Step();
  EXPECT_EQ(system->renderersDrawn(), 1);
}

TEST_F(RenderTest, NoCameraClearsToBlackAndOverlaysDrawLastInOrder) {
  AddSprite("unseen", SolidSprite(kRed, 40, 10));
  std::vector<int> calls;
  system->AddOverlay(2, [&](RenderDevice& d) {
    calls.push_back(2);
    d.FillRect({0, 0, 50, 50}, kGreen);
  });
  int first = system->AddOverlay(1, [&](RenderDevice& d) {
    calls.push_back(1);
    d.FillRect({0, 0, 100, 100}, kBlue);
  });
  h->Step();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Near(Pixel(150, 150), kBlack));
  EXPECT_TRUE(Near(Pixel(25, 25), kGreen));
  EXPECT_TRUE(Near(Pixel(75, 75), kBlue));
  system->RemoveOverlay(first);
  h->Step();
  EXPECT_TRUE(Near(Pixel(75, 75), kBlack));
}

// ---- tilemaps and lines ----------------------------------------------------------

TEST_F(RenderTest, TilemapDrawsItsCellsBatchedPerTexture) {
  auto& cam = MakeMainCamera();
  auto& go = h->Create("Base");
  go.transform().SetLocalPosition({-5, -5, 0});
  auto& map = go.AddComponent<Tilemap>();
  go.AddComponent<TilemapRenderer>();
  auto red = std::make_shared<TileAsset>();
  red->sprite = SolidSprite(kRed, 10, 10);
  auto blue = std::make_shared<TileAsset>();
  blue->sprite = SolidSprite(kBlue, 10, 10);
  int r = map.AddTileAsset(red), b = map.AddTileAsset(blue);
  map.Resize(0, 0, 4, 4);
  map.SetTileIndex(0, 0, r);
  map.SetTileIndex(2, 1, b);
  map.SetTileIndex(3, 3, r);
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-4.5f, -4.5f}), kRed));    // cell (0, 0)
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-2.5f, -3.5f}), kBlue));   // cell (2, 1)
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-1.5f, -1.5f}), kRed));    // cell (3, 3)
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-3.5f, -4.5f}), kBlack));  // cell (1, 0) is empty
  EXPECT_EQ(system->drawCalls(), 2);
}

TEST_F(RenderTest, TilemapDrawsOnlyTheCellsInView) {
  MakeMainCamera();
  auto& go = h->Create("Tall");
  go.transform().SetLocalPosition({-50, -50, 0});
  auto& map = go.AddComponent<Tilemap>();
  auto& tr = go.AddComponent<TilemapRenderer>();
  auto tile = std::make_shared<TileAsset>();
  tile->sprite = SolidSprite(kRed, 10, 10);
  int t = map.AddTileAsset(tile);
  map.Resize(0, 0, 100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) map.SetTileIndex(x, y, t);
  h->Step();
  // The view is 20 x 20 cells; one cell of margin each side at most.
  EXPECT_GE(tr.lastDrawnTiles(), 20 * 20);
  EXPECT_LE(tr.lastDrawnTiles(), 23 * 23);
}

TEST_F(RenderTest, TilesJoinWithoutASeamWhereverTheCameraStands) {
  auto& cam = MakeMainCamera();
  auto& go = h->Create("Ground");
  go.transform().SetLocalPosition({-20, -20, 0});
  auto& map = go.AddComponent<Tilemap>();
  go.AddComponent<TilemapRenderer>();
  auto tile = std::make_shared<TileAsset>();
  tile->sprite = SolidSprite(kWhite, 32, 32);  // one unit a tile, drawn smooth
  int t = map.AddTileAsset(tile);
  map.Resize(0, 0, 40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) map.SetTileIndex(x, y, t);
  int seams = 0, worst = -1;
  // The camera at fractions of a pixel and at zooms of uneven pixels a unit.
  for (float size : {10.f, 7.3f, 13.7f})
    for (int step = 0; step < 12; ++step) {
      cam.orthographicSize = size;
      const float offset = 0.0137f * float(step) + 0.31f;
      cam.transform().SetPosition({offset, offset * 0.7f, -10});
      h->Step();
      int uncovered = 0;
      for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) uncovered += !Near(Pixel(x, y), kWhite);
      if (uncovered > 0) {
        ++seams;
        worst = std::max(worst, uncovered);
      }
    }
  EXPECT_EQ(seams, 0) << "up to " << worst << " pixels of the background showed between tiles";
}

struct LineCase {
  const char* name;
  LineTextureMode mode;
  // Colour at x = -7.5, -6.5, 4.5, 5.5 along the line (white or background).
  bool lit[4];
};

class RenderLineTest : public RenderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RenderLineTest, TextureRunsAlongTheLine) {
  auto& cam = MakeMainCamera();
  // The left half white, the right half clear: a dot and its gap.
  auto dot = Sprite::FromTexture(MakeTexture(10, 10,
                                             [](int x, int) {
                                               return x < 5 ? kWhite : Color{0, 0, 0, 0};
                                             }),
                                 10);
  auto& go = h->Create("guide");
  go.transform().SetLocalPosition({-8, 0, 0});
  auto& line = go.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.SetPositions({{0, 0}, {6, 0}, {16, 0}});  // a joint mid-way: the pattern runs on
  line.width = 1;
  line.sprite = dot;
  line.textureMode = GetParam().mode;
  line.tileLength = 2;
  h->Step();
  const float xs[4] = {-7.5f, -6.5f, 4.5f, 5.5f};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(PixelAtWorld(cam, {xs[i], 0}), GetParam().lit[i] ? kWhite : kBlack)) << "x = " << xs[i];
  EXPECT_TRUE(Near(PixelAtWorld(cam, {-7.5f, 1.0f}), kBlack));  // half a unit wide each side
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderLineTest,
                         ::testing::Values(LineCase{"Tile", LineTextureMode::Tile, {true, false, true, false}},
                                           LineCase{"Stretch", LineTextureMode::Stretch, {true, true, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, LineWithoutSpriteDrawsFlatColour) {
  auto& cam = MakeMainCamera();
  auto& line = h->Create("bar").AddComponent<LineRenderer>();
  line.SetPositions({{-5, -5}, {5, 5}});
  line.width = 0.6f;
  line.color = kGreen;
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {2, 2}), kGreen));
  EXPECT_TRUE(Near(PixelAtWorld(cam, {2, -2}), kBlack));
}

// ---- loading ---------------------------------------------------------------------

class RenderLoadTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::filesystem::create_directories(assets.dir / "Sprites");
  }
  void Write(const std::string& rel, const std::string& text) { assets.Write(rel, text); }
  test::TempAssetRoot assets{"render"};
};

const char* kPanelSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
    "<rect x='0' y='0' width='40' height='20' fill='#ff0000'/></svg>";

TEST_F(RenderLoadTest, SvgWithSidecarIsRasterisedCrispAndScaled) {
  Write("Sprites/panel.svg", kPanelSvg);
  Write("Sprites/panel.svg.meta.json", R"({"pixelsPerUnit": 20, "pivot": [0.5, 0], "border": [4, 4, 4, 4]})");
  auto s = Resources::Load<Sprite>("Sprites/panel");
  ASSERT_TRUE(s);
  // 20 file pixels a unit, rasterised at 100 texture pixels a unit: five times.
  EXPECT_EQ(s->texture->width(), 200);
  EXPECT_EQ(s->texture->height(), 100);
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
  EXPECT_NEAR(s->size().x, 2, 1e-4);
  EXPECT_NEAR(s->size().y, 1, 1e-4);
  EXPECT_EQ(s->pivot, (Vec2{0.5f, 0}));
  EXPECT_FLOAT_EQ(s->border[0], 20);
  EXPECT_FLOAT_EQ(s->border[3], 20);

  auto& cam = MakeMainCamera();
  AddSprite("panel", s);
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0.5f}), kRed));  // the pivot is the bottom edge
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0, -0.5f}), kBlack));
}

// A headless device lays a picture out when it is loaded and rasterises it
// only when it is first drawn: the sprite has its size at once, its pixels
// come with the first frame that shows it.
TEST_F(RenderLoadTest, AHeadlessPictureIsRasterisedWhenFirstDrawn) {
  ASSERT_TRUE(device.defersPictures());
  Write("Sprites/panel.svg", kPanelSvg);
  Write("Sprites/panel.svg.meta.json", R"({"pixelsPerUnit": 20})");
  auto s = Resources::Load<Sprite>("Sprites/panel");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->texture->realised());
  EXPECT_EQ(s->rect, (Rect{0, 0, 200, 100}));
  auto& cam = MakeMainCamera();
  auto& shown = AddSprite("panel", s);
  shown.SetEnabled(false);
  h->Step();
  EXPECT_FALSE(s->texture->realised()) << "a picture nobody draws is never rasterised";
  shown.SetEnabled(true);
  h->Step();
  EXPECT_TRUE(s->texture->realised());
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0}), kRed));
  int w = 0, h2 = 0;
  ASSERT_EQ(SDL_QueryTexture(s->texture->sdl(), nullptr, nullptr, &w, &h2), 0);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h2, 100);
}

// The size a picture is laid out at comes from the root element's width and
// height when they are whole pixels; any other way of giving the size is
// read by rasterising at once. Either way the sprite is the same.
struct SvgHeaderCase {
  const char* name;
  const char* root;  // the <svg ...> tag
  bool laidOutAhead;
};

class SvgHeaderTest : public RenderLoadTest, public ::testing::WithParamInterface<SvgHeaderCase> {};

TEST_P(SvgHeaderTest, TheSpriteHasTheRasterisedSize) {
  const SvgHeaderCase& c = GetParam();
  Write("Sprites/shape.svg", std::string(c.root) + "<rect x='0' y='0' width='30' height='12' fill='#00ff00'/></svg>");
  test::LogCapture log;
  auto s = Resources::Load<Sprite>("Sprites/shape");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture->realised(), !c.laidOutAhead);
  EXPECT_EQ(s->rect, (Rect{0, 0, 30, 12}));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
  int w = 0, h2 = 0;
  ASSERT_EQ(SDL_QueryTexture(s->texture->sdl(), nullptr, nullptr, &w, &h2), 0);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h2, 12);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Roots, SvgHeaderTest,
    ::testing::Values(
        SvgHeaderCase{"Plain", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='12' viewBox='0 0 30 12'>",
                      true},
        SvgHeaderCase{"DoubleQuotesAndPx", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30px" height = "12px">)",
                      true},
        SvgHeaderCase{"AfterACommentAndStrokeWidth",
                      "<?xml version='1.0'?><!-- <svgs> --><svg stroke-width='4' height='12' width='30'>", true},
        SvgHeaderCase{"ViewBoxOnly", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 12'>", false},
        SvgHeaderCase{"Fractional", "<svg xmlns='http://www.w3.org/2000/svg' width='30.0' height='12' "
                                    "viewBox='0 0 30 12'>",
                      false}),
    [](const ::testing::TestParamInfo<SvgHeaderCase>& info) { return std::string(info.param.name); });

// Every shipped picture laid out ahead comes out of the rasteriser at the
// very size it was laid out at.
TEST_F(RenderLoadTest, EveryShippedPictureIsLaidOutAtItsRasterisedSize) {
  Resources::SetRoots({LEAPSTONE_ASSET_DIR});
  test::LogCapture log;
  int pictures = 0;
  const std::filesystem::path root(LEAPSTONE_ASSET_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Sprites")) {
    if (entry.path().extension() != ".svg") continue;
    const std::string path = entry.path().lexically_relative(root).generic_string();
    auto s = Resources::Load<Sprite>(path);
    ASSERT_TRUE(s) << path;
    EXPECT_FALSE(s->texture->realised()) << path << " is not laid out from its header";
    int w = 0, h2 = 0;
    ASSERT_EQ(SDL_QueryTexture(s->texture->sdl(), nullptr, nullptr, &w, &h2), 0) << path;
    EXPECT_EQ(w, s->texture->width()) << path;
    EXPECT_EQ(h2, s->texture->height()) << path;
    ++pictures;
    Resources::Clear();
  }
  EXPECT_GT(pictures, 100);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(RenderLoadTest, PngLoadsWithDefaultScale) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 50, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(surf, (assets.dir / "Sprites/tile.png").c_str()), 0);
  SDL_FreeSurface(surf);
  auto s = Resources::Load<Sprite>("Sprites/tile");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, (Rect{0, 0, 50, 30}));
  EXPECT_NEAR(s->size().x, 0.5f, 1e-5);
  EXPECT_NEAR(s->size().y, 0.3f, 1e-5);
}

TEST_F(RenderLoadTest, BrokenFilesGiveALogLineAndANullSpriteThatDrawsNothing) {
  test::LogCapture log;
  Write("Sprites/broken.svg", "<svg this is not");
  Write("Sprites/broken.png", "not a png");
  EXPECT_FALSE(Resources::Load<Sprite>("Sprites/broken.svg"));
  EXPECT_TRUE(log.Contains("broken.svg"));
  EXPECT_FALSE(Resources::Load<Sprite>("Sprites/broken.png"));
  EXPECT_TRUE(log.Contains("broken.png"));
  EXPECT_FALSE(Resources::Load<Sprite>("Sprites/missing"));

  auto& cam = MakeMainCamera(kGreen);
  AddSprite("empty", nullptr);
  h->Step();
  EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0}), kGreen));
}

TEST_F(RenderLoadTest, BadSidecarFieldsFallBackOneByOne) {
  test::LogCapture log;
  Write("Sprites/panel.svg", kPanelSvg);
  Write("Sprites/panel.svg.meta.json", R"({"pixelsPerUnit": -3, "pivot": [0, 1], "border": "wide"})");
  auto s = Resources::Load<Sprite>("Sprites/panel");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->pivot, (Vec2{0, 1}));  // the good field is kept
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
  EXPECT_FALSE(s->HasBorder());
  EXPECT_TRUE(log.Contains("panel.svg.meta.json"));
  EXPECT_TRUE(log.Contains("pixelsPerUnit"));
  EXPECT_TRUE(log.Contains("border"));
}

}  // namespace

// ---- a large picture scaled on the software renderer -------------------------

// A picture too large to keep a scaled copy of (a home screen's backdrop) is
// scaled as it is drawn. SDL's software triangle filler read texels outside
// such a picture when it was handed one as two triangles (a 720x1280
// backdrop on a 720x1000 screen: a crash under ASan); drawn as a scaled blit
// it shows the picture, whether it was rasterised at load or at its first draw.
struct LargeCase {
  const char* name;
  int canvasW, canvasH;  // the device's canvas
  int texW, texH;        // the picture: left quarter green, then red above and blue below
  Rect quad;             // where it is drawn, canvas pixels
  bool deferred;         // made when first drawn, in the middle of the frame
};

class LargePictureTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargePictureTest, IsDrawnFromItsOwnTexels) {
  const LargeCase& c = GetParam();
  RenderDevice device;
  RenderDevice::Options o;
  o.headless = true;
  o.deferPictures = c.deferred;
  o.width = c.canvasW;
  o.height = c.canvasH;
  ASSERT_TRUE(device.Open(o));
  auto paint = [w = c.texW, h = c.texH]() -> SDL_Surface* {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, w, h / 2}, bottom{0, h / 2, w, h - h / 2}, left{0, 0, w / 4, h};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    return s;
  };
  std::shared_ptr<Texture> picture;
  if (c.deferred) {
    picture = Texture::Deferred(c.texW, c.texH, paint, "large picture");
  } else {
    SDL_Surface* s = paint();
    picture = Texture::FromSurface(s, "large picture");
    SDL_FreeSurface(s);
  }
  ASSERT_TRUE(picture);
  for (int frame = 0; frame < 3; ++frame) {
    device.Clear(kBlack);
    const Rect q = c.quad;
    const Vec2 corners[4] = {{q.x, q.y}, {q.x + q.w, q.y}, {q.x + q.w, q.y + q.h}, {q.x, q.y + q.h}};
    device.DrawQuad(picture.get(), corners, {0, 0, 1, 1}, kWhite);
    // A small picture scaled into a copy of its own: its making flushes what SDL queued.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(small, nullptr, SDL_MapRGBA(small->format, 255, 255, 255, 255));
    auto chip = Texture::FromSurface(small, "chip");
    SDL_FreeSurface(small);
    const Vec2 at[4] = {{5, 5}, {25, 5}, {25, 25}, {5, 25}};
    device.DrawQuad(chip.get(), at, {0, 0, 1, 1}, kWhite);
    device.FrameDone();
    device.Present();
  }
  // What shows where: a point in the picture's texel space, as drawn.
  auto pixel = [&](float u, float v) {
    const int x = int(c.quad.x + u * c.quad.w), y = int(c.quad.y + v * c.quad.h);
    Uint8 p[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
    return std::vector<int>{p[0], p[1], p[2]};
  };
  auto visible = [&](float u, float v) {
    const float x = c.quad.x + u * c.quad.w, y = c.quad.y + v * c.quad.h;
    return x >= 0 && y >= 0 && x < float(c.canvasW) && y < float(c.canvasH);
  };
  const struct {
    float u, v;
    std::vector<int> rgb;
  } expected[] = {{0.1f, 0.2f, {0, 255, 0}}, {0.6f, 0.2f, {255, 0, 0}}, {0.9f, 0.45f, {255, 0, 0}},
                  {0.6f, 0.8f, {0, 0, 255}}, {0.95f, 0.97f, {0, 0, 255}}, {0.1f, 0.97f, {0, 255, 0}}};
  for (const auto& e : expected) {
    if (!visible(e.u, e.v)) continue;
    EXPECT_EQ(pixel(e.u, e.v), e.rgb) << "at " << e.u << "," << e.v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LargePictureTest,
    ::testing::Values(LargeCase{"ShrunkOntoAShortScreen", 720, 1000, 720, 1280, {0, 0, 720, 1000}, false},
                      LargeCase{"ShrunkOntoAShortScreenMadeAtItsFirstDraw", 720, 1000, 720, 1280, {0, 0, 720, 1000},
                                true},
                      LargeCase{"GrownPastEveryEdge", 300, 400, 256, 256, {-200, -150, 700, 800}, false},
                      LargeCase{"StretchedTallAndOffTheTop", 400, 300, 400, 300, {0, -900, 400, 1200}, true}),
    [](const ::testing::TestParamInfo<LargeCase>& i) { return std::string(i.param.name); });

// A scaled copy belongs to the texture it was made from, not to the address
// that texture had: a texture made where a freed one lay (the allocator
// gives the same place again) finds no copy of the freed one's pixels.
TEST_F(RenderTest, ATextureMadeWhereAFreedOneWasFindsNoneOfItsCopies) {
  engine::ScaledCopyCache cache;  // one the freed texture cannot tell it is going
  alignas(Texture) unsigned char place[sizeof(Texture)];
  auto upload = [&](Uint8 red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    SDL_Texture* t = SDL_CreateTextureFromSurface(device.sdl(), s);
    SDL_FreeSurface(s);
    return new (place) Texture(t, 8, 8);
  };
  Texture* first = upload(255);
  SDL_Texture* firstCopy = cache.Get(device.sdl(), {first, 0, 0, 8, 8, 16, 16, 0});
  ASSERT_NE(firstCopy, nullptr);
  first->~Texture();
  Texture* second = upload(40);
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the same address";
  SDL_Texture* secondCopy = cache.Get(device.sdl(), {second, 0, 0, 8, 8, 16, 16, 0});
  EXPECT_NE(secondCopy, firstCopy) << "the freed texture's copy was handed out again";
  EXPECT_EQ(cache.made(), 2u);
  cache.Forget(second);
  EXPECT_EQ(cache.size(), 1u) << "only the new texture's copy is let go with it";
  second->~Texture();
}
