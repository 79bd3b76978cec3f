// Path guides: the points a map gives them (a polyline, or point objects
// named in order) and the route they draw.
#include <gtest/gtest.h>

#include <cmath>

#include "StageTestFixture.h"
#include "engine/io/TiledMap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/MovingGuide.h"

using engine::Vec2;
using engine::Vec3;
using game::MovingGuide;
using game::MovingGuideType;
using stagetest::StageFixture;

namespace {

// Loads the "moving/MovingGuide" map, or builds guides by hand, then steps the engine and reads
// back the results. The parameterised cases compare each guide's type, layer and points with a
// table, while the other tests look at what is drawn. A map test picks its guide by object name
// through Find, and in every test a step comes between setting a guide up and checking it.
class MovingGuideTest : public StageFixture {
 protected:
  // Returns the first guide under root whose object has this name, or nullptr if none matches, so
  // callers assert on the result before using it.
  MovingGuide* Find(engine::GameObject& root, const std::string& name) {
    for (MovingGuide* g : root.GetComponentsInChildren<MovingGuide>(true))
      if (g->gameObject().name() == name) return g;
    return nullptr;
  }
};

struct MapGuideCase {
  const char* name;
  MovingGuideType type;
  std::vector<Vec2> points;  // world units
};

class MapGuides : public MovingGuideTest, public ::testing::WithParamInterface<MapGuideCase> {};

TEST_P(MapGuides, TakeTheirPointsInOrderFromTheMap) {
  engine::GameObject* root = engine::TiledMap::Instantiate("moving/MovingGuide");
  ASSERT_NE(root, nullptr);
  h->Step();
  MovingGuide* guide = Find(*root, GetParam().name);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->guideType, GetParam().type);
  EXPECT_EQ(guide->objType, game::ObjectType::Guide);
  EXPECT_EQ(guide->gameObject().layer(), engine::Layers::NameToLayer("Guide"));
  const std::vector<Vec3> got = guide->GetPointPositions();
  // Stops the test on a length mismatch, because the loop indexes the expected points by the size
  // of the returned list.
  ASSERT_EQ(got.size(), GetParam().points.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, GetParam().points[i].x, 1e-4f) << "point " << i;
    EXPECT_NEAR(got[i].y, GetParam().points[i].y, 1e-4f) << "point " << i;
  }
}

// Each name serves twice: Find looks it up in the map, and gtest uses it as the test suffix, so it
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Convention, MapGuides,
    ::testing::Values(MapGuideCase{"PolylineGuide", MovingGuideType::LineRenderer, {{2, 6}, {8, 6}, {8, 3}}},
                      MapGuideCase{"PointGuide", MovingGuideType::SpriteLine, {{12, 5}, {17, 5}}}),
    [](const ::testing::TestParamInfo<MapGuideCase>& info) { return std::string(info.param.name); });

TEST_F(MovingGuideTest, TheLineRendererRunsThroughEveryPointAndTheSpriteLineOverTheFirstLeg) {
  engine::GameObject* root = engine::TiledMap::Instantiate("moving/MovingGuide");
  ASSERT_NE(root, nullptr);
  h->Step();
  MovingGuide* polyline = Find(*root, "PolylineGuide");
  ASSERT_TRUE(polyline && polyline->lineRenderer);
  const std::vector<Vec2> line = polyline->lineRenderer->WorldPositions();
  ASSERT_EQ(line.size(), 3u);
  EXPECT_NEAR(line[2].x, 8, 1e-4f);
  EXPECT_NEAR(line[2].y, 3, 1e-4f);
  EXPECT_TRUE(polyline->lineRenderer->gameObject().activeInHierarchy());
  ASSERT_TRUE(polyline->transform().Find("spriteLine"));
  EXPECT_FALSE(polyline->transform().Find("spriteLine")->gameObject().activeSelf());

  MovingGuide* points = Find(*root, "PointGuide");
  ASSERT_TRUE(points && points->spriteLine);
  engine::SpriteRenderer& sprite = *points->spriteLine;
  EXPECT_NEAR(sprite.transform().position().x, 12, 1e-4f);
  EXPECT_NEAR(sprite.transform().position().y, 5, 1e-4f);
  // The first leg runs from (12, 5) to (17, 5), so the sprite is 5 units wide and its position is
  // the leg's start, not its middle.
  EXPECT_NEAR(sprite.size.x, 5, 1e-4f);
}

TEST_F(MovingGuideTest, ASpriteLineTurnsToItsFirstLegAndIgnoresTheRest) {
  struct Case {
    Vec2 a, b;
    float degrees, length;
  };
  for (const Case& c :
       {Case{{0, 0}, {3, 4}, 53.130102f, 5}, Case{{2, 2}, {-1, 2}, 180, 3}, Case{{0, 5}, {0, 1}, -90, 4}}) {
    auto& go = h->Create("Guide");
    auto& line = h->Create("spriteLine", &go.transform());
    auto& sr = line.AddComponent<engine::SpriteRenderer>();
    sr.size = {1, 0.25f};
    auto& guide = go.AddComponent<MovingGuide>();
    guide.guideType = MovingGuideType::SpriteLine;
    // The third point lies off the first leg, (10, 11) in the first case, so using it would change
    // the measured angle or length.
    guide.points = {c.a, c.b, c.b + Vec2{7, 7}};
    h->Step();
    // The remainder wraps the difference into -180 to 180, so a rotation of 270 matches the
    // expected -90.
    EXPECT_NEAR(std::remainder(line.transform().rotation() - c.degrees, 360.f), 0, 1e-3f) << c.b.x;
    EXPECT_NEAR(sr.size.x, c.length, 1e-4f);
    EXPECT_NEAR(sr.size.y, 0.25f, 1e-6f);
    EXPECT_NEAR(line.transform().position().x, c.a.x, 1e-4f);
    EXPECT_NEAR(line.transform().position().y, c.a.y, 1e-4f);
  }
}

}  // namespace
