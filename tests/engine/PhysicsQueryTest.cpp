// Queries of the physics bridge (casts and overlaps by layer) and the
// geometry behind the colliders (merged tile outlines, polygon bounds).
#include <gtest/gtest.h>

#include <memory>

#include "TestHarness.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"

using namespace engine;

namespace {

// A layer index, not a mask: queries take 1u << kFlat.
constexpr int kFlat = 9;

class PhysicsQueryTest : public ::testing::Test {
 protected:
  test::Harness h;
  PhysicsSystem& physics = h.engine.AddSystem(std::make_unique<PhysicsSystem>());

  // Has a collider but no Rigidbody2D; the queries find such objects as well.
  GameObject& Platform(const char* name, Vec2 at, Vec2 size, int layer = kFlat) {
    GameObject& go = h.Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    go.SetLayer(layer);
    go.AddComponent<BoxCollider2D>().size = size;
    return go;
  }
  // The flag is static and outlives the fixture. Resetting it here also covers a test that stops
  // early at an ASSERT.
  void TearDown() override { Physics2D::queriesHitTriggers = true; }
};

}  // namespace

TEST_F(PhysicsQueryTest, BoxCastDownOntoPlatformReturnsItAndTheHitPoint) {
  GameObject& platform = Platform("Flat", {0, 0}, {4, 0.5f});  // top at y = 0.25
  // Sits on layer 0, with its top at y = -2.75, for the longer cast over all layers further down.
  Platform("Elsewhere", {0, -3}, {4, 0.5f}, 0);
  h.Step();
  // The ground probe of the hero: a thin box swept straight down.
  auto hits = Physics2D::BoxCastAll({0.5f, 2.f}, {0.3f, 0.1f}, 0, {0, -1}, 3.f, 1u << kFlat);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, platform.GetComponent<BoxCollider2D>());
  EXPECT_NEAR(hits[0].point.y, 0.25f, 0.02f);
  // Half the width of the swept box is 0.15, plus 0.01 of slack.
  EXPECT_GE(hits[0].point.x, 0.5f - 0.16f);
  EXPECT_LE(hits[0].point.x, 0.5f + 0.16f);
  // The distance is how far the box travels, not the gap from its centre to the hit point. Its
  // lower edge starts at 1.95 and meets the top at 0.25, which gives 1.7.
  EXPECT_NEAR(hits[0].distance, 2.f - 0.05f - 0.25f, 0.02f);
  EXPECT_NEAR(hits[0].normal.y, 1.f, 1e-3f);
  // Both platforms on all layers, nearest first; none when too short.
  auto both = Physics2D::BoxCastAll({0.5f, 2.f}, {0.3f, 0.1f}, 0, {0, -1}, 10.f);
  // The box reaches the first platform after 1.7 and the second after 4.7, so a length of 10
  // covers both and a length of 1 neither.
  ASSERT_EQ(both.size(), 2u);
  EXPECT_LT(both[0].distance, both[1].distance);
  EXPECT_TRUE(Physics2D::BoxCastAll({0.5f, 2.f}, {0.3f, 0.1f}, 0, {0, -1}, 1.f).empty());
}

TEST_F(PhysicsQueryTest, RaycastAllSortsByDistanceAndFiltersLayersAndTriggers) {
  Platform("Near", {3, 0}, {1, 2});
  Platform("Far", {6, 0}, {1, 2});
  // Created last but nearest to the origin, so the expected order can't come from the order of
  // creation.
  GameObject& area = Platform("Area", {1, 0}, {0.5f, 2}, 0);
  area.GetComponent<BoxCollider2D>()->isTrigger = true;
  h.Step();
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].transform->gameObject().name(), "Area");
  EXPECT_EQ(hits[1].transform->gameObject().name(), "Near");
  EXPECT_EQ(hits[2].transform->gameObject().name(), "Far");
  // Near is 1 wide around x = 3, so the ray enters at 2.5. As it starts at the origin, the
  // distance is the same number.
  EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[1].normal.x, -1.f, 1e-4f);
  // The mask drops Area because of its layer 0. Two lines on, with all layers allowed, it is
  // dropped for being a trigger.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10.f, 1u << kFlat).size(), 2u);
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10.f).size(), 2u);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10.f));
}

TEST_F(PhysicsQueryTest, OverlapsSeeShapesAndTheInsideOfMergedGround) {
  GameObject& ground = h.Create("Base");
  auto& map = ground.AddComponent<Tilemap>();
  // One asset is enough: the returned index is put into every cell of the block.
  int tile = map.AddTileAsset(std::make_shared<TileAsset>());
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) map.SetTileIndex(x, y, tile);  // a 6 x 6 block
  ground.AddComponent<TilemapCollider2D>();
  ground.AddComponent<CompositeCollider2D>();
  GameObject& ball = h.Create("Ball");
  ball.transform().SetPosition({10, 0, 0});
  ball.AddComponent<CircleCollider2D>().radius = 0.5f;
  h.Step();
  // The point is 3 units from every edge, so merged ground has to count as filled and not just as
  // an outline. The hit is the composite, not the tilemap collider beside it.
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), ground.GetComponent<CompositeCollider2D>());  // deep inside
  EXPECT_EQ(Physics2D::OverlapPoint({10.3f, 0.3f}), ball.GetComponent<CircleCollider2D>());
  // The first point is 0.42 from the centre, this one 0.57, outside the radius of 0.5 although
  // still inside the circle's bounding square.
  EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0.4f}), nullptr);
  // The box spans x 5.9 to 10.1, touching the ground that ends at 6 and the ball that begins at
  // 9.5. With a width of 2.8 it spans 6.6 to 9.4 and fits between them.
  EXPECT_EQ(Physics2D::OverlapBoxAll({8, 0}, {4.2f, 0.2f}, 0).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapBox({8, 0}, {2.8f, 0.2f}, 0), nullptr);  // between the two
  // Same box as the one that found two, but neither object is on this layer.
  EXPECT_EQ(Physics2D::OverlapBox({8, 0}, {4.2f, 0.2f}, 0, 1u << kFlat), nullptr);
  EXPECT_TRUE(ground.GetComponent<CompositeCollider2D>()->OverlapPoint({3, 3}));
}

TEST_F(PhysicsQueryTest, TilesChangedAtRunTimeRebuildTheGround) {
  GameObject& ground = h.Create("Base");
  auto& map = ground.AddComponent<Tilemap>();
  int tile = map.AddTileAsset(std::make_shared<TileAsset>());
  map.SetTileIndex(0, 0, tile);
  ground.AddComponent<TilemapCollider2D>();
  ground.AddComponent<CompositeCollider2D>();
  h.Step();
  // The only tile covers x 0 to 1, so a ray at x = 4.5 passes it.
  EXPECT_FALSE(Physics2D::Raycast({4.5f, 3}, {0, -1}, 5));
  map.SetTileIndex(4, 0, tile);
  // The changed tile reaches the collider during this step; the ray is cast only afterwards.
  h.Step();
  RaycastHit2D hit = Physics2D::Raycast({4.5f, 3}, {0, -1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
  // The tiles at x = 0 and x = 4 don't touch, so the outline consists of two separate loops.
  EXPECT_EQ(ground.GetComponent<CompositeCollider2D>()->pathCount(), 2);
}

TEST_F(PhysicsQueryTest, PolygonUsedAsCameraBoundsIsGeometryOnly) {
  GameObject& stage = h.Create("Stage");
  stage.transform().SetPosition({10, 0, 0});
  auto& bounds = stage.AddComponent<PolygonCollider2D>();
  // Local points; the stage's position adds 10 to each x, so the third one, (20, 10), becomes (30,
  // 10) in the world.
  bounds.points = {{0, 0}, {20, 0}, {20, 10}, {10, 4}, {0, 10}};  // concave
  bounds.usedAsBounds = true;
  h.Step();
  std::vector<Vec2> world = bounds.WorldPoints();
  ASSERT_EQ(world.size(), 5u);
  EXPECT_EQ(world[2], (Vec2{30, 10}));
  EXPECT_FALSE(bounds.IsInWorld());
  // World queries don't see a bounds polygon, but its own OverlapPoint, one line on, still answers
  // from the geometry.
  EXPECT_EQ(Physics2D::OverlapPoint({15, 1}), nullptr);
  EXPECT_TRUE(bounds.OverlapPoint({15, 1}));
  // The notch reaches down to y = 4 at x = 20. The point is inside the bounding box but outside
  // the outline.
  EXPECT_FALSE(bounds.OverlapPoint({20, 8}));  // in the notch
  EXPECT_EQ(bounds.bounds().min, (Vec2{10, 0}));
  EXPECT_EQ(bounds.bounds().max, (Vec2{30, 10}));
  // The same outline simulated: split into convex pieces that stop a ray in the notch's walls.
  bounds.usedAsBounds = false;
  h.Step();
  EXPECT_TRUE(bounds.IsInWorld());
  RaycastHit2D hit = Physics2D::Raycast({20, 20}, {0, -1}, 30);
  ASSERT_TRUE(hit);
  // The ray runs down through the notch to its tip at y = 4. A convex hull of the same points
  // would have stopped it at y = 10.
  EXPECT_NEAR(hit.point.y, 4.f, 1e-3f);
}

TEST_F(PhysicsQueryTest, CapsuleHasRoundEndsAndStraightSides) {
  GameObject& go = h.Create("Capsule");
  auto& cap = go.AddComponent<CapsuleCollider2D>();
  // The radius is 0.5, so the round ends have their centres at y = 1 and -1. The point (0, 1.45)
  // is 0.45 from the upper centre and inside; (0.45, 1.45) is about 0.64 away and outside.
  cap.size = {1, 3};
  h.Step();
  EXPECT_TRUE(cap.OverlapPoint({0, 1.45f}));       // top of the round end
  EXPECT_FALSE(cap.OverlapPoint({0.45f, 1.45f}));  // cut off by the rounding
  EXPECT_TRUE(cap.OverlapPoint({0.45f, 0.9f}));    // straight side
  RaycastHit2D side = Physics2D::Raycast({-3, 0}, {1, 0}, 5);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side.point.x, -0.5f, 1e-3f);
  cap.direction = CapsuleDirection2D::Horizontal;
  // The size is given as width and height in both directions, so turning the capsule means
  // swapping the numbers as well.
  cap.size = {3, 1};
  h.Step();
  EXPECT_NEAR(cap.bounds().size().x, 3.f, 1e-4f);
  EXPECT_NEAR(cap.bounds().size().y, 1.f, 1e-4f);
}

TEST(ColliderGeometryTest, SolidCellsMergeIntoOutlines) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<uint8_t> cells;  // row 0 first
    size_t loops;
    std::vector<size_t> corners;
    std::vector<int> ccw;  // +1 counter-clockwise (ground), -1 clockwise (hole)
  } cases[] = {
      {"flat run", 5, 1, {1, 1, 1, 1, 1}, 1, {4}, {1}},
      {"L shape", 2, 2, {1, 1, 1, 0}, 1, {6}, {1}},
      {"ring with a hole", 3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, 2, {4, 4}, {1, -1}},
      {"corner to corner", 2, 2, {1, 0, 0, 1}, 2, {4, 4}, {1, 1}},
      {"nothing", 2, 2, {0, 0, 0, 0}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Points along a straight run are left out: five cells in a row give 4 corners, the L shape 6.
    // Cells that only meet at a corner give two loops instead of one that crosses itself, and the
    // outer loop comes before its hole.
    auto loops = geometry::TraceOutlines(c.cells, c.w, c.h);
    // Must stop the case on a mismatch, as corners and ccw hold one entry per expected loop.
    ASSERT_EQ(loops.size(), c.loops);
    for (size_t i = 0; i < loops.size(); ++i) {
      EXPECT_EQ(loops[i].size(), c.corners[i]);
      EXPECT_EQ(geometry::SignedArea(loops[i]) > 0 ? 1 : -1, c.ccw[i]);
    }
  }
}

TEST(ColliderGeometryTest, ConcaveOutlineSplitsIntoTrianglesCoveringItsArea) {
  // The last point is the inward corner. Four points make two triangles, so six indices.
  std::vector<Vec2> arrow = {{0, 0}, {4, 2}, {0, 4}, {1, 2}};
  std::vector<int> tris = geometry::Triangulate(arrow);
  ASSERT_EQ(tris.size(), 6u);
  float area = 0;
  for (size_t i = 0; i < tris.size(); i += 3)
    area += std::fabs(
        geometry::SignedArea({arrow[size_t(tris[i])], arrow[size_t(tris[i + 1])], arrow[size_t(tris[i + 2])]}));
  EXPECT_NEAR(area, std::fabs(geometry::SignedArea(arrow)), 1e-4f);
}

TEST_F(PhysicsQueryTest, TemplatesSetBodyAndColliderFieldsByName) {
  // Has to come before Create, which finds the component types by name.
  RegisterPhysicsComponents();
  GameObject& go = h.Create("Rock");
  FieldContext ctx;
  ctx.file = "test";
  ctx.object = &go;
  auto* rb = static_cast<Rigidbody2D*>(ComponentRegistry::Create("Rigidbody2D", go, &ctx));
  auto* box = static_cast<BoxCollider2D*>(ComponentRegistry::Create("BoxCollider2D", go, &ctx));
  // Checked before the pointers are dereferenced below.
  ASSERT_TRUE(rb && box);
  EXPECT_EQ(ComponentRegistry::SetFields(*rb, Json::parse(R"({"bodyType": "Kinematic", "mass": 3,
      "gravityScale": 0.5, "freezeRotation": true})"),
                                         ctx),
            0);
  EXPECT_EQ(ComponentRegistry::SetFields(*box, Json::parse(R"({"size": [2, 0.5], "offset": [0, 1],
      "isTrigger": true, "edgeRadius": 0.1})"),
                                         ctx),
            0);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->mass(), 3.f);
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_EQ(box->size, (Vec2{2, 0.5f}));
  EXPECT_EQ(box->offset, (Vec2{0, 1}));
  EXPECT_TRUE(box->isTrigger);
  test::LogCapture logs;
  // SetFields returns 0 for the two good sets above and 1 here, for the single value it can't use.
  EXPECT_EQ(ComponentRegistry::SetFields(*rb, Json::parse(R"({"bodyType": "Floating"})"), ctx), 1);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);  // a bad value keeps the old one
}
