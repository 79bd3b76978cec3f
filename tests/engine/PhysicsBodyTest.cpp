// Bodies on the physics bridge: resting and sliding on tile ground, carrying
// by parenting, run-time shape changes, mirroring, forces and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "TestHarness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"

using namespace engine;

namespace {

// Checks how physics bodies and scene transforms drive each other. The fixture adds a
// PhysicsSystem to the harness engine and offers helpers for tile ground and boxes; tests change
// transforms, colliders or velocities between frames, step, and read positions back through the
// transforms. Expected heights follow from the shapes: surface top plus half the body's height,
// with a small tolerance for contact. RunPile builds a scene of its own in a fresh harness, so
// that two runs can be compared bit by bit.
class PhysicsBodyTest : public ::testing::Test {
 protected:
  test::Harness h;
  // The initialiser uses h, so h has to be declared first. The engine takes ownership of the
  // system and this is just a reference to it.
  PhysicsSystem& physics = h.engine.AddSystem(std::make_unique<PhysicsSystem>());

  /// A row of solid tiles, cells [x0, x0 + width) on row `row`: ground top at row + 1.
  GameObject& TileGround(int x0, int width, int row, bool composite) {
    GameObject& go = h.Create("Base");
    auto& map = go.AddComponent<Tilemap>();
    int tile = map.AddTileAsset(std::make_shared<TileAsset>());
    for (int x = x0; x < x0 + width; ++x) map.SetTileIndex(x, row, tile);
    go.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    go.AddComponent<TilemapCollider2D>();
    // Merges the cells' boxes into joined outlines. Without it, each cell keeps a box of its own.
    if (composite) go.AddComponent<CompositeCollider2D>();
    return go;
  }
  GameObject& Box(const char* name, Vec2 at, Vec2 size, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                  Transform* parent = nullptr) {
    GameObject& go = h.Create(name, parent);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<Rigidbody2D>().SetBodyType(type);
    go.AddComponent<BoxCollider2D>().size = size;
    return go;
  }
  static Vec2 Pos(GameObject& go) { return go.transform().position().xy(); }
  // Dereferences the lookup unchecked, so it suits just objects that have a Rigidbody2D, such as
  // those from Box.
  static Rigidbody2D& Rb(GameObject& go) { return *go.GetComponent<Rigidbody2D>(); }
};

}  // namespace

TEST_F(PhysicsBodyTest, DroppedBoxComesToRestOnTileGround) {
  for (bool composite : {false, true}) {
    SCOPED_TRACE(composite ? "merged outline" : "box per cell");
    GameObject& ground = TileGround(-5, 10, -1, composite);  // top at y = 0
    GameObject& box = Box("Crate", {0.3f, 3.f}, {1, 1});
    h.Step(180);
    EXPECT_NEAR(Pos(box).y, 0.5f, 0.03f);  // resting on the top, within Box2D's skin
    EXPECT_NEAR(Pos(box).x, 0.3f, 0.01f);
    EXPECT_LT(Rb(box).velocity().Length(), 0.05f);
    // Removed at once rather than during a later frame, so the second ground is not built on top
    // of the first and its crate.
    DestroyImmediate(box);
    DestroyImmediate(ground);
  }
}

TEST_F(PhysicsBodyTest, BoxSlidesAlongLongTileRunWithoutCatchingOnSeams) {
  GameObject& ground = TileGround(0, 80, -1, true);
  EXPECT_EQ(ground.GetComponent<CompositeCollider2D>()->pathCount(), 1);  // 80 tiles, one outline
  GameObject& box = Box("Crate", {2.f, 0.6f}, {0.9f, 0.9f});
  // Without friction nothing on a flat top should slow the crate, so a loss of speed points to a
  // seam.
  box.GetComponent<BoxCollider2D>()->friction = 0;
  h.Step(30);  // settle
  Rb(box).SetVelocity({6, 0});
  float minVx = 1e9f, maxVy = 0, maxTurn = 0;
  // At 6 units a second the 74 units from x = 2 to 76 take about 740 frames, and 900 caps the loop
  // if the crate gets stuck. Stopping at 76 keeps it clear of the ground's end at 80.
  for (int i = 0; i < 900 && Pos(box).x < 76; ++i) {
    h.Step();
    minVx = std::min(minVx, Rb(box).velocity().x);
    maxVy = std::max(maxVy, std::fabs(Rb(box).velocity().y));
    maxTurn = std::max(maxTurn, std::fabs(Rb(box).rotation()));
  }
  EXPECT_GT(Pos(box).x, 70.f);  // crossed about 70 seams
  EXPECT_GT(minVx, 5.95f);
  EXPECT_LT(maxVy, 0.05f);
  EXPECT_LT(maxTurn, 0.5f);
  EXPECT_NEAR(Pos(box).y, 0.45f, 0.03f);
}

namespace {
// Moves its object back and forth along x by code, as a moving platform does.
class Shuttle : public Component {
 public:
  float amplitude = 3.f, period = 2.f;
  void Update() override {
    // The position follows from the engine's time rather than from adding up steps. With amplitude
    // 3 and period 2 s the platform peaks at about 9.4 units a second, which is a hard test for
    // the rider.
    float t = float(EngineTime().time);
    transform().SetPosition({amplitude * std::sin(2 * kPi * t / period), 0, 0});
  }
};
}  // namespace

TEST_F(PhysicsBodyTest, DynamicBodyParentedToMovingPlatformStaysOnIt) {
  GameObject& platform = Box("MovingFlat", {0, 0}, {3, 0.5f}, RigidbodyType2D::Kinematic);
  auto& shuttle = platform.AddComponent<Shuttle>();
  // Holds the platform still until the rider has landed and been parented.
  shuttle.SetEnabled(false);
  GameObject& rider = Box("Player", {0.4f, 0.6f}, {0.5f, 0.5f});
  Rb(rider).SetFreezeRotation(true);
  h.Step(20);  // landed
  rider.transform().SetParent(&platform.transform(), true);
  // The first move is a jump, since x depends on absolute time: a third of a second in, 3 * sin(pi
  // / 3) is about 2.6. The rider has to follow that as well.
  shuttle.SetEnabled(true);
  Vec2 start = rider.transform().localPosition().xy();
  float worstX = 0, worstY = 0;
  for (int i = 0; i < 300; ++i) {
    h.Step();
    Vec2 local = rider.transform().localPosition().xy();
    worstX = std::max(worstX, std::fabs(local.x - start.x));
    worstY = std::max(worstY, std::fabs(local.y - start.y));
  }
  EXPECT_GT(std::fabs(Pos(platform).x), 0.f);
  EXPECT_LT(worstX, 0.05f);  // carried, not left behind or thrown off
  EXPECT_LT(worstY, 0.05f);
  // Half the platform's 0.5 height plus half the rider's gives 0.25 + 0.25.
  EXPECT_NEAR(rider.transform().localPosition().y, 0.5f, 0.03f);  // still on the top face
}

TEST_F(PhysicsBodyTest, TransformMovedByCodeMovesBodyAndKeepsVelocity) {
  GameObject& ball = h.Create("Ball");
  auto& rb = ball.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  ball.AddComponent<CircleCollider2D>().radius = 0.25f;
  rb.SetVelocity({2, 0});
  h.Step(10);
  ball.transform().SetPosition({10, 5, 0});
  h.Step();
  // The frame after the jump still moves the ball by its old velocity: 2 units a second for 1/60 s
  // from x = 10.
  EXPECT_NEAR(Pos(ball).x, 10 + 2.f / 60, 1e-4f);
  EXPECT_NEAR(Pos(ball).y, 5, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);
}

TEST_F(PhysicsBodyTest, GrowingPlatformLiftsWhatStandsOnIt) {
  // A platform growing upwards: its size and offset change every frame.
  GameObject& platform = h.Create("GrowFlat");
  auto& col = platform.AddComponent<BoxCollider2D>();
  GameObject& box = Box("Crate", {0, 1.f}, {0.5f, 0.5f});
  float height = 0.2f;
  for (int i = 0; i < 120; ++i) {
    height += 0.01f;
    col.size = {2, height};
    // An offset of half the height keeps the bottom at y = 0, so just the top rises, by 0.01 a
    // frame. It ends at 0.2 + 1.2 = 1.4, which puts the crate's centre near 1.65.
    col.offset = {0, height * 0.5f};
    h.Step();
  }
  EXPECT_NEAR(Pos(box).y, height + 0.25f, 0.03f);
  EXPECT_NEAR(col.bounds().max.y, height, 1e-4f);
}

TEST_F(PhysicsBodyTest, MirroredScaleMirrorsShapes) {
  GameObject& shelf = h.Create("Shelf");
  shelf.transform().SetLocalScale({-1, 1, 1});
  auto& col = shelf.AddComponent<BoxCollider2D>();
  col.size = {1, 0.2f};
  // The scale of -1 turns this offset of 2 into -2. The ball is dropped at x = -2 and would fall
  // past a shelf that was not mirrored.
  col.offset = {2, 0};
  EXPECT_NEAR(col.bounds().center().x, -2.f, 1e-5f);
  GameObject& ball = h.Create("Ball");
  ball.transform().SetPosition({-2, 2, 0});
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>().radius = 0.2f;
  h.Step(120);
  EXPECT_NEAR(Pos(ball).y, 0.1f + 0.2f, 0.03f);  // landed on the mirrored shelf
}

TEST_F(PhysicsBodyTest, ForcesImpulsesAndMass) {
  struct Case {
    const char* what;
    float rotation, mass;
    bool relative;
    Vec2 impulse, expected;
  } cases[] = {
      {"world impulse", 0, 2, false, {4, 0}, {2, 0}},
      {"world impulse on a turned body", 90, 1, false, {3, 0}, {3, 0}},
      {"relative impulse on a turned body", 90, 1, true, {3, 0}, {0, 3}},
  };
  // An impulse changes velocity by impulse / mass, so (4, 0) on mass 2 gives (2, 0). A relative
  // one is first turned with the body: at 90 degrees (3, 0) becomes (0, 3), while a world impulse
  // keeps its direction.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& go = h.Create("Body");
    go.transform().SetRotation(c.rotation);
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetMass(c.mass);
    go.AddComponent<BoxCollider2D>().size = {0.5f, 2.f};
    h.Step();
    if (c.relative)
      rb.AddRelativeForce(c.impulse, ForceMode2D::Impulse);
    else
      rb.AddForce(c.impulse, ForceMode2D::Impulse);
    // Read without another step, so the impulse has to take effect immediately.
    EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, c.expected.y, 1e-4f);
    DestroyImmediate(go);
  }
}

TEST_F(PhysicsBodyTest, GravityScaleAndSimulatedFlag) {
  GameObject& a = Box("Floating", {0, 0}, {0.5f, 0.5f});
  GameObject& b = Box("Frozen", {2, 0}, {0.5f, 0.5f});
  Rb(a).SetGravityScale(0);
  Rb(b).SetSimulated(false);
  h.Step(30);
  EXPECT_EQ(Pos(a).y, 0.f);
  EXPECT_EQ(Pos(b).y, 0.f);
  EXPECT_FALSE(b.GetComponent<BoxCollider2D>()->IsInWorld());
  // Back in the simulation, half a second of free fall covers about 1.2 units, well past the limit
  // checked below.
  Rb(b).SetSimulated(true);
  h.Step(30);
  EXPECT_LT(Pos(b).y, -0.5f);
}

TEST_F(PhysicsBodyTest, IgnoredLayerPairsPassThrough) {
  GameObject& floor = Box("Floor", {0, 0}, {4, 0.5f}, RigidbodyType2D::Static);
  GameObject& ghost = Box("Ghost", {0, 1}, {0.5f, 0.5f});
  // The layers change after the colliders were added, so the filter has to apply to shapes that
  // already exist.
  floor.SetLayer(9);
  ghost.SetLayer(11);
  Layers::SetCollide(9, 11, false);
  h.Step(60);
  // If the pair still collided, the ghost would rest at y = 0.5 on top of the floor.
  EXPECT_LT(Pos(ghost).y, -1.f);
}

namespace {
std::vector<float> RunPile() {
  test::Harness h;
  h.engine.AddSystem(std::make_unique<PhysicsSystem>());
  GameObject& ground = h.Create("Base");
  auto& map = ground.AddComponent<Tilemap>();
  int tile = map.AddTileAsset(std::make_shared<TileAsset>());
  for (int x = -8; x < 8; ++x) map.SetTileIndex(x, -1, tile);
  // One raised tile at each end acts as a low wall for the pile.
  map.SetTileIndex(-8, 0, tile);
  map.SetTileIndex(7, 0, tile);
  ground.AddComponent<TilemapCollider2D>();
  ground.AddComponent<CompositeCollider2D>();
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 40; ++i) {
    GameObject& go = h.Create("Body");
    // Eight bodies to a row, with a small shift that breaks up the columns. For i = 10 that is
    // column 2, row 1: x = -4 + 2.2 + 0.05 = -1.75 and y = 1 + 1.2 = 2.2.
    go.transform().SetPosition({-4.f + float(i % 8) * 1.1f + 0.05f * float(i % 3), 1.f + float(i / 8) * 1.2f, 0});
    // 17 and 40 share no factor, so the 40 bodies get 40 different whole angles from 0 to 39
    // degrees.
    go.transform().SetRotation(float(i * 17 % 40));
    go.AddComponent<Rigidbody2D>();
    if (i % 2)
      go.AddComponent<CircleCollider2D>().radius = 0.4f;
    else
      go.AddComponent<BoxCollider2D>().size = {0.8f, 0.6f};
    bodies.push_back(&go);
  }
  h.Step(600);
  std::vector<float> out;
  for (GameObject* go : bodies) {
    Vec3 p = go->transform().position();
    // Three floats for each body, x, y and rotation, in order of creation. The caller relies on
    // this layout when it picks out the heights.
    out.insert(out.end(), {p.x, p.y, go->transform().rotation()});
  }
  return out;
}
}  // namespace

TEST(PhysicsDeterminismTest, SameSceneGivesIdenticalPositionsAfter600Steps) {
  std::vector<float> first = RunPile();
  std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Compares raw bytes, so even a difference in the last bit of one float fails. The size check
  // above keeps memcmp from reading past the second vector.
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
  // The pile did fall and settle somewhere on the ground.
  for (size_t i = 1; i < first.size(); i += 3) EXPECT_GT(first[i], -0.1f);
}
