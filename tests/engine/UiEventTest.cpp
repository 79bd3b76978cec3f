// Pointer events: the hit test, taps and drags, buttons inside a scroll view.
#include <gtest/gtest.h>

#include <memory>

#include "TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiEventTest : public ::testing::Test {
 protected:
  test::Harness h;
  UiSystem& ui = h.engine.AddSystem(std::make_unique<UiSystem>());

  GameObject& MakeCanvas(const char* name, int order = 0) {
    GameObject& go = h.Create(name);
    go.AddComponent<Canvas>().sortingOrder = order;
    return go;
  }
  // A box of `size` canvas units centred at `centre` (canvas units, y down).
  GameObject& Box(const char* name, Transform& parent, Vec2 centre, Vec2 size) {
    GameObject& go = h.Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {centre.x, -centre.y}, size);
    return go;
  }
  void Down(Vec2 p) {
    Feed([&] { h.engine.input().FeedDown(p); });
  }
  void Move(Vec2 p) {
    Feed([&] { h.engine.input().FeedMove(p); });
  }
  void Up(Vec2 p) {
    Feed([&] { h.engine.input().FeedUp(p); });
  }
  template <class F>
  void Feed(F f) {
    h.engine.input().BeginFrame();
    f();
    h.Step();
  }
};

TEST_F(UiEventTest, HitTestIsTrueOverAnInvisibleTargetAndFalseOverTheWorld) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& blocker = Box("blocker", canvas.transform(), {200, 300}, {100, 100});
  blocker.AddComponent<Image>().color = Color{1, 1, 1, 0};  // invisible, still a target
  GameObject& deco = Box("deco", canvas.transform(), {500, 300}, {100, 100});
  deco.AddComponent<Image>().raycastTarget = false;
  GameObject& faded = Box("faded", canvas.transform(), {200, 800}, {100, 100});
  faded.AddComponent<Image>();
  faded.AddComponent<CanvasGroup>().blocksRaycasts = false;

  struct Case {
    Vec2 point;
    bool over;
  } cases[] = {
      {{200, 300}, true},    // inside the invisible blocker
      {{251, 300}, false},   // just right of it: the world
      {{500, 300}, false},   // a picture that takes no pointer events
      {{200, 800}, false},   // under a group that lets events through
      {{600, 1200}, false},  // nothing at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(IsPointerOverUI(c.point), c.over);
    EXPECT_EQ(ui.eventSystem().IsPointerOverUI(c.point), c.over);
  }
  blocker.SetActive(false);
  EXPECT_FALSE(IsPointerOverUI({200, 300}));
}

TEST_F(UiEventTest, TopmostCanvasAndLastDrawnElementTakeThePress) {
  GameObject& high = MakeCanvas("High", 5);
  GameObject& low = MakeCanvas("Low", 0);  // made later, but sorted below
  Box("lowBox", low.transform(), {360, 640}, {200, 200}).AddComponent<Image>();
  GameObject& a = Box("first", high.transform(), {360, 640}, {200, 200});
  a.AddComponent<Image>();
  GameObject& b = Box("second", high.transform(), {360, 640}, {100, 100});
  b.AddComponent<Image>();
  auto hits = RaycastAll({360, 640});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, &b);
  EXPECT_EQ(hits[1].gameObject, &a);
  EXPECT_EQ(hits[2].gameObject->name(), "lowBox");
}

TEST_F(UiEventTest, ButtonClickListenersAndInteractable) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& go = Box("btn", canvas.transform(), {360, 640}, {200, 80});
  Image& img = go.AddComponent<Image>();
  Button& button = go.AddComponent<Button>();
  int a = 0, b = 0;
  int idA = button.onClick.AddListener([&] { ++a; });
  button.onClick.AddListener([&] { ++b; });

  Down({360, 640});
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(img.tint(), button.pressedColor);  // the pressed look
  Up({360, 640});
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(img.tint(), button.normalColor);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);

  EXPECT_TRUE(button.onClick.RemoveListener(idA));
  Down({360, 640});
  Up({400, 650});  // released elsewhere on the same button: still a click
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  Down({360, 640});
  Up({360, 900});  // released off the button: no click
  EXPECT_EQ(b, 2);

  button.SetInteractable(false);
  Down({360, 640});
  Up({360, 640});
  EXPECT_EQ(b, 2);
  EXPECT_EQ(img.tint(), button.disabledColor);
}

class ScrollViewTest : public UiEventTest {
 protected:
  void SetUp() override {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& view = Box("scroll", canvas.transform(), {360, 640}, {400, 400});
    view.AddComponent<Image>().color = Color{0, 0, 0, 0};
    view.AddComponent<RectMask2D>();
    scroll = &view.AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject& contentGo = h.Create("content", &view.transform());
    content = &contentGo.AddComponent<RectTransform>();
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});  // top-aligned, 1200 tall
    scroll->content = content;
    GameObject& btn = h.Create("button", &contentGo.transform());
    btn.AddComponent<RectTransform>().Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {300, 100});
    btn.AddComponent<Image>();
    button = &btn.AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    GameObject& far = h.Create("farButton", &contentGo.transform());
    far.AddComponent<RectTransform>().Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -500}, {300, 100});
    far.AddComponent<Image>();
    scroll->onBeginDrag.AddListener([this](PointerEventData&) { ++begins; });
    scroll->onEndDrag.AddListener([this](PointerEventData&) { ++ends; });
    h.Step();
  }
  // The button's centre: the view's top is at y 440, the button 100 below it.
  const Vec2 buttonCentre{360, 540};
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0, begins = 0, ends = 0;
};

TEST_F(ScrollViewTest, TapOnAButtonInsideAScrollViewClicksIt) {
  Down(buttonCentre);
  Move(buttonCentre + Vec2{3, -4});  // a finger's wobble, under the drag threshold
  Up(buttonCentre + Vec2{3, -4});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, PressThatTurnsIntoADragScrollsAndDoesNotClick) {
  Down(buttonCentre);
  for (int i = 1; i <= 10; ++i) Move(buttonCentre + Vec2{0, -6.f * float(i)});  // finger slides up
  EXPECT_EQ(begins, 1);
  EXPECT_FALSE(button->isPressed());  // the press was handed to the scroll view
  float dragged = content->anchoredPosition().y;
  EXPECT_GT(dragged, 30.f);  // content follows the finger up (y up)
  Up(buttonCentre + Vec2{0, -60});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ends, 1);

  // Inertia: the content keeps going after the release, then comes to rest.
  h.Step(5);
  float coasted = content->anchoredPosition().y;
  EXPECT_GT(coasted, dragged);
  h.Step(600);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  float rest = content->anchoredPosition().y;
  EXPECT_GE(rest, coasted);
  EXPECT_LE(rest, 800.f);  // never past the content's bottom edge (1200 - 400)
}

TEST_F(ScrollViewTest, ContentDraggedPastItsEdgeSpringsBackAndClippedPartsTakeNoPresses) {
  EXPECT_FALSE(IsPointerOverUI({360, 940}));  // the far button, below the view: clipped
  Down({360, 600});
  for (int i = 1; i <= 10; ++i) Move({360, 600 + 15.f * float(i)});  // pull down past the top
  EXPECT_LT(content->anchoredPosition().y, 0.f);
  Up({360, 750});
  h.Step(120);
  EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.5f);
  scroll->SetVerticalNormalizedPosition(0);  // bottom of the content in view
  EXPECT_NEAR(content->anchoredPosition().y, 800.f, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
}

}  // namespace
