// The follow camera: tracking, smoothing, look-ahead and the confiner that
// keeps the view inside the stage's camera bounds.
#include <gtest/gtest.h>

#include <vector>

#include "TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

using namespace engine;

namespace {

// With no device the canvas is 720 x 1280: an orthographic size of 5 gives a
// view of 5.625 x 10 world units.
constexpr float kHalfW = 2.8125f, kHalfH = 5;

// A camera and its target in a harness stepped by hand. Members are initialised in declaration
// order, so the harness must stay first: the objects after it are created in it.
struct Rig {
  test::Harness h;
  GameObject& target = h.Create("lookatTr");
  GameObject& cameraGo = h.Create("Main Camera");
  Camera& camera = cameraGo.AddComponent<Camera>();
  FollowCamera& follow = cameraGo.AddComponent<FollowCamera>();
  Rig() {
    camera.orthographicSize = 5;
    cameraGo.transform().SetLocalPosition({0, 0, -10});
    follow.SetTarget(&target.transform());
  }
  // Moves the target, runs one frame and returns where the camera ended up. With smoothTime left
  // at its default the camera arrives within that frame, which lets callers compare exact
  // positions.
  Vec2 MoveTargetAndStep(Vec2 p) {
    target.transform().SetPosition({p.x, p.y, 0});
    h.Step();
    return cameraGo.transform().position().xy();
  }
};

std::vector<Vec2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct ConfineCase {
  const char* name;
  std::vector<Vec2> bounds;
  Vec2 target;
  Vec2 expected;
};

class FollowCameraConfineTest : public ::testing::TestWithParam<ConfineCase> {};

TEST_P(FollowCameraConfineTest, ViewStaysInsideTheBounds) {
  const auto& c = GetParam();
  Rig rig;
  rig.follow.SetBounds(c.bounds);
  Vec2 got = rig.MoveTargetAndStep(c.target);
  EXPECT_NEAR(got.x, c.expected.x, 1e-3);
  EXPECT_NEAR(got.y, c.expected.y, 1e-3);
  EXPECT_FLOAT_EQ(rig.cameraGo.transform().position().z, -10);  // depth kept
}

// The limits are the bounds shrunk by half the view: a target at (1, 1) in the 40 x 30 box gives
// (0 + 2.8125, 0 + 5). An axis shorter than the view is centred instead, so a width of 4 against
// 5.625 gives x = 2. For the triangle, 35 + 30 passes the slope x + y = 60 by 5, and the nearest
// point on it takes 2.5 off each axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowCameraConfineTest,
    ::testing::Values(
        ConfineCase{"InsideFollowsExactly", Box(0, 0, 40, 30), {20, 15}, {20, 15}},
        ConfineCase{"LowerLeftCorner", Box(0, 0, 40, 30), {1, 1}, {kHalfW, kHalfH}},
        ConfineCase{"UpperRightCorner", Box(0, 0, 40, 30), {39, 29}, {40 - kHalfW, 30 - kHalfH}},
        ConfineCase{"PointOrderDoesNotMatter", {{40, 30}, {40, 0}, {0, 0}, {0, 30}}, {-5, 50}, {kHalfW, 30 - kHalfH}},
        ConfineCase{"NarrowerThanViewCentresX", Box(0, 0, 4, 30), {0.5f, 12}, {2, 12}},
        ConfineCase{"LowerThanViewCentresY", Box(-10, 2, 30, 8), {25, 0}, {25, 5}},
        ConfineCase{"SmallerBothWaysCentres", Box(0, 0, 3, 3), {100, -100}, {1.5f, 1.5f}},
        // A right triangle: the box clamp leaves (35, 30) outside the slope,
        // so the centre is pulled onto it.
        ConfineCase{"OtherShapesPullTheCentreInside", {{0, 0}, {60, 0}, {0, 60}}, {35, 30}, {32.5f, 27.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FollowCameraTest, SmoothingApproachesWithoutOvershoot) {
  Rig rig;
  rig.follow.smoothTime = 0.3f;
  rig.target.transform().SetPosition({10, 0, 0});
  rig.h.Step();
  float first = rig.cameraGo.transform().position().x;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 10);
  float last = first;
  for (int i = 0; i < 180; ++i) {
    rig.h.Step();
    float x = rig.cameraGo.transform().position().x;
    // The camera may not move back between frames; the small margins here and below only absorb
    // float rounding.
    EXPECT_GE(x, last - 1e-5f);
    EXPECT_LE(x, 10 + 1e-4f);
    last = x;
  }
  EXPECT_NEAR(last, 10, 0.01);
}

TEST(FollowCameraTest, OffsetAndLookAheadForOneFrame) {
  Rig rig;
  rig.follow.followOffset = {0, 2};
  EXPECT_EQ(rig.MoveTargetAndStep({3, 4}), (Vec2{3, 6}));
  rig.follow.SetLookAhead({-8, 1});
  // The look-ahead point replaces target and offset together: the result is (-8, 1), without the 2
  // added to y.
  EXPECT_EQ(rig.MoveTargetAndStep({3, 4}), (Vec2{-8, 1}));
  EXPECT_EQ(rig.MoveTargetAndStep({3, 4}), (Vec2{3, 6}));  // not set again: back on the target
}

TEST(FollowCameraTest, StaysWhereItIsWhenTheTargetIsGone) {
  Rig rig;
  rig.MoveTargetAndStep({4, 4});
  engine::Destroy(rig.target);
  // Frames run after the destruction, so the follower has to update without a target; it must
  // report null and hold its last position.
  rig.h.Step(2);
  EXPECT_EQ(rig.follow.target(), nullptr);
  EXPECT_EQ(rig.cameraGo.transform().position().xy(), (Vec2{4, 4}));
}

}  // namespace
