// RectTransform placement: anchors, pivot, offsets, scale and the canvas scaler.
#include <gtest/gtest.h>

#include <memory>

#include "TestHarness.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Places elements through anchors, pivot, offsets and scale, and compares the resulting
// rectangles. Positions and offsets are given with y up, while CanvasRect answers in canvas units
// with y down from the top-left corner, so most expected values contain a flip. The fixture tests
// share the layout of a 720 x 1280 canvas made anew for each test. The last two tests open an
// offscreen render device of their own, to read back drawn pixels and to try another window size.
class UiLayoutTest : public ::testing::Test {
 protected:
  test::Harness h;
  // Its initialiser creates an object through the harness, so it has to stay declared after h:
  // members are initialised in declaration order.
  GameObject& canvasGo = MakeCanvas();

  GameObject& MakeCanvas() {
    GameObject& go = h.Create("Canvas");
    go.AddComponent<Canvas>();
    go.AddComponent<RectTransform>();
    return go;
  }
  // Without a parent the element goes directly under the canvas.
  RectTransform& Element(const char* name, Transform* parent = nullptr) {
    GameObject& go = h.Create(name, parent ? parent : &canvasGo.transform());
    return go.AddComponent<RectTransform>();
  }
};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

struct CornerCase {
  const char* name;
  Vec2 anchor, pivot, position;  // position y up
  Rect expected;                 // canvas units, y down
};

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceARectangleInEachScreenCorner) {
  // A 100 x 50 box kept 10 units from the side and 20 from the top or bottom.
  const CornerCase cases[] = {
      {"top-left", {0, 1}, {0, 1}, {10, -20}, {10, 20, 100, 50}},
      {"top-right", {1, 1}, {1, 1}, {-10, -20}, {610, 20, 100, 50}},
      {"bottom-left", {0, 0}, {0, 0}, {10, 20}, {10, 1210, 100, 50}},
      {"bottom-right", {1, 0}, {1, 0}, {-10, 20}, {610, 1210, 100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rt = Element(c.name);
    // Using one anchor for both min and max gives the box a fixed size. For bottom-right the pivot
    // corner starts at (720, 1280) and moves 10 left and 20 up to (710, 1260); subtracting the 100
    // x 50 size gives (610, 1210).
    rt.Set(c.anchor, c.anchor, c.pivot, c.position, {100, 50});
    ExpectRect(rt.CanvasRect(), c.expected);
    Vec2 centre = rt.ScreenCenter();  // 720x1280 window: pixels equal canvas units
    EXPECT_NEAR(centre.x, c.expected.x + 50, 0.01f);
    EXPECT_NEAR(centre.y, c.expected.y + 25, 0.01f);
  }
}

TEST_F(UiLayoutTest, StretchedAnchorsFollowOffsetsAndNestInTheParent) {
  RectTransform& panel = Element("panel");
  panel.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  panel.SetOffsetMin({20, 30});    // left, bottom insets
  panel.SetOffsetMax({-40, -50});  // right, top insets
  // The insets leave a width of 720 - 20 - 40 = 660 and a height of 1280 - 30 - 50 = 1200. The y
  // is the top inset, 50, because this rectangle is measured from the top.
  ExpectRect(panel.CanvasRect(), {20, 50, 660, 1200});
  // Read after both setters ran, so it also shows that setting the max offset left the min offset
  // alone.
  EXPECT_NEAR(panel.offsetMin().x, 20, 1e-3f);
  EXPECT_NEAR(panel.offsetMax().y, -50, 1e-3f);

  // A child centred in the panel, anchored to its top edge.
  RectTransform& child = Element("child", &panel.transform());
  child.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 100});
  // The panel's top edge has its middle at (20 + 330, 50). The child's pivot, its own top middle,
  // hangs 10 below that, so the box starts at x 350 - 100 = 250 and y 60.
  ExpectRect(child.CanvasRect(), {250, 60, 200, 100});
}

TEST_F(UiLayoutTest, LocalScaleScalesAboutThePivotAndTransformMovesAreAdopted) {
  RectTransform& box = Element("box");
  box.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  box.transform().SetLocalScale({2, 0.5f, 1});
  // The centre stays at (360, 640) while the size becomes 200 x 50, which puts the corner at (360
  // - 100, 640 - 25).
  ExpectRect(box.CanvasRect(), {260, 615, 200, 50});

  // Game code moving the element through its Transform: the anchored
  // position follows (y up), and the next placement keeps it.
  box.transform().SetLocalScale({1, 1, 1});
  box.transform().SetLocalPosition({30, 40, 0});
  EXPECT_EQ(box.anchoredPosition(), (Vec2{30, 40}));
  // The centre moves 30 right and 40 up, from (360, 640) to (390, 600), and half the size comes
  // off that.
  ExpectRect(box.CanvasRect(), {340, 550, 100, 100});
  box.SetAnchoredPosition({0, 0});
  ExpectRect(box.CanvasRect(), {310, 590, 100, 100});
}

TEST_F(UiLayoutTest, TemplateFieldsPlaceTheElementWithYUp) {
  // Makes the type known by name; the registry is asked for "RectTransform" as a string below.
  RegisterUiComponents();
  GameObject& go = h.Create("fromTemplate", &canvasGo.transform());
  Component* c = ComponentRegistry::Create("RectTransform", go);
  ASSERT_NE(c, nullptr);
  FieldContext ctx;
  ctx.file = "test";
  ctx.object = &go;
  Json fields = Json::parse(R"({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                "anchoredPosition": [30, -40], "sizeDelta": [200, 60]})");
  EXPECT_EQ(ComponentRegistry::SetFields(*c, fields, ctx), 0);
  ExpectRect(static_cast<RectTransform*>(c)->CanvasRect(), {30, 40, 200, 60});
}

TEST(UiDrawTest, CanvasesAreDrawnAfterTheWorldThroughTheRenderOverlay) {
  // Has to come before the device opens, since SDL picks its video driver at that point. The final
  // 0 keeps a driver that the environment already set.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  RenderDevice device;
  ASSERT_TRUE(device.Open({true, 720, 1280, "ui overlay"}));
  {
    // The inner scope destroys the harness, and with it the render system that refers to the
    // device, before the device is closed.
    test::Harness h;
    h.engine.AddSystem(std::make_unique<RenderSystem>(device));
    h.engine.AddSystem(std::make_unique<UiSystem>());
    GameObject& low = h.Create("Low");
    low.AddComponent<Canvas>().sortingOrder = 0;
    GameObject& high = h.Create("High");
    high.AddComponent<Canvas>().sortingOrder = 1;
    auto box = [&](GameObject& canvas, Rect r, Color c) {
      GameObject& go = h.Create("box", &canvas.transform());
      // The rectangle is given with y down from the top-left, so y is negated for the anchored
      // position.
      go.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {r.x, -r.y}, {r.w, r.h});
      go.AddComponent<Image>().color = c;
    };
    box(high, {100, 100, 100, 100}, Color{0, 0, 1, 1});  // made first, drawn last
    box(low, {100, 100, 200, 200}, Color{1, 0, 0, 1});
    h.Step();
    auto pixel = [&](int x, int y) {
      Uint32 p = 0;
      SDL_Rect r{x, y, 1, 1};
      SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
      // Drops the alpha byte, leaving red, green and blue as 0xRRGGBB.
      return p & 0xFFFFFF;
    };
    // The boxes cover 100 to 200 and 100 to 300, so this point is in both, the next only in the
    // red one and the last in neither.
    EXPECT_EQ(pixel(150, 150), 0x0000FFu);  // the higher canvas on top
    EXPECT_EQ(pixel(250, 250), 0xFF0000u);
    EXPECT_EQ(pixel(350, 350), 0x000000u);  // the world's black
  }
  device.Close();
}

TEST(UiScalerTest, CanvasIsSevenHundredTwentyUnitsWideAtAnyWindowWidth) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  RenderDevice device;
  ASSERT_TRUE(device.Open({true, 360, 720, "ui scaler"}));
  {
    test::Harness h;
    GameObject& c = h.Create("Canvas");
    c.AddComponent<Canvas>();
    // The 360 pixel wide window maps to 720 units, a scale of one half, so the height of 720
    // pixels becomes 1440 units.
    EXPECT_EQ(CanvasSize(), (Vec2{720, 1440}));
    RectTransform& rt = h.Create("box", &c.transform()).AddComponent<RectTransform>();
    rt.Set({1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
    ExpectRect(rt.CanvasRect(), {620, 1340, 100, 100});
    Vec2 px = rt.ScreenCenter();  // half as many window pixels as canvas units
    // The box's centre is (670, 1390) in canvas units, and half of that is (335, 695) in pixels.
    EXPECT_NEAR(px.x, 335, 0.01f);
    EXPECT_NEAR(px.y, 695, 0.01f);
    Vec2 located;
    ASSERT_TRUE(ScreenCenterOfPath("Test:Canvas/box", located));
    // The lookup by path must answer in window pixels too, not in canvas units.
    EXPECT_EQ(located, px);
  }
  device.Close();
}

}  // namespace
