// CPU particles: bursts, emission rate, lifetime, Stop, the particle cap,
// shape rotation, gravity, seeded determinism and drawing on a real
// offscreen device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "OffscreenRenderTest.h"
#include "TestHarness.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Checks particle emission, motion, ageing, seeding, drawing and loading of fields. Tests
// configure a system after adding it and before the first Step, then either step whole frames, so
// that cycles, bursts and rate run, or call Emit and Simulate to act on particles directly. Counts
// and times assume frames of 1/60 s. RunSeeded compares whole runs in separate harnesses, while
// ParticleDrawTest steps a frame on an offscreen device and reads pixels back at world positions.
class ParticleTest : public ::testing::Test {
 protected:
  // Rate 0 means that particles come just from what a test adds, and a 10 s lifetime keeps them
  // alive through the counting tests unless a test shortens it. The fixed seed makes random shapes
  // and ranges repeat from run to run.
  ParticleSystem& Make(const char* name = "Sparks") {
    auto& ps = h.Create(name).AddComponent<ParticleSystem>();
    ps.randomSeed = 7;
    ps.emissionRate = 0;
    ps.startLifetime = 10;
    return ps;
  }
  test::Harness h;
};

TEST_F(ParticleTest, BurstEmitsItsCountOncePerCycle) {
  ParticleSystem& ps = Make();
  ps.duration = 1;
  ps.bursts = {{0.f, 25}, {0.5f, 5}};
  h.Step();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 25);
  h.Step(28);  // 29/60 s into the cycle
  EXPECT_EQ(ps.particleCount(), 25);
  // Frame 31 is past the 0.5 s mark, so the second burst adds 5 to the 25.
  h.Step(2);
  EXPECT_EQ(ps.particleCount(), 30);
  h.Step(28);  // 59/60 s
  EXPECT_EQ(ps.particleCount(), 30);
  // 61 frames in, the new cycle has fired its burst at time 0 but not yet the one at 0.5 s: 30 +
  // 25 = 55.
  h.Step(2);  // the second cycle starts with its burst
  EXPECT_EQ(ps.particleCount(), 55);
}

TEST_F(ParticleTest, NoLoopEmitsOneCycleAndStopsPlayingWhenTheLastParticleDies) {
  ParticleSystem& ps = Make();
  ps.loop = false;
  ps.duration = 0.5f;
  ps.startLifetime = 1;
  ps.bursts = {{0.f, 4}};
  // 45 frames are 0.75 s: past the 0.5 s cycle, so emission is over, but short of the 1 s
  // lifetime, so the system still counts as playing. 20 more frames pass 1 s and the last particle
  // is gone.
  h.Step(45);
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  h.Step(20);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& ps = Make();
  ps.loop = false;
  ps.startLifetime = 0.5f;
  ps.bursts = {{0.f, 10}};
  h.Step(30);  // emitted on frame 1, aged 29/60 s
  EXPECT_EQ(ps.particleCount(), 10);
  for (auto& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);
  // Frame 32 brings the age to 31/60 s, past the lifetime of 0.5 s.
  h.Step(2);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, RandomLifetimesStayInTheirRange) {
  ParticleSystem& ps = Make();
  ps.startLifetime = 0.2f;
  ps.startLifetimeMax = 0.6f;
  ps.Emit(200);
  float lo = 10, hi = 0;
  for (auto& p : ps.particles()) {
    lo = std::min(lo, p.lifetime);
    hi = std::max(hi, p.lifetime);
  }
  EXPECT_GE(lo, 0.2f);
  EXPECT_LE(hi, 0.6f);
  // The range is 0.4 wide, so 200 draws should cover most of it. A lifetime stuck at one value
  // would pass the two bounds above but fail here.
  EXPECT_GT(hi - lo, 0.3f);
}

TEST_F(ParticleTest, EmissionRateEmitsPerSecondAndStopsAfterStop) {
  ParticleSystem& ps = Make();
  ps.emissionRate = 30;
  h.Step(60);
  // Half a particle is due per frame, so the fraction has to carry over between frames. The
  // tolerance of 1 allows for where the rounding falls.
  EXPECT_NEAR(ps.particleCount(), 30, 1);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  int count = ps.particleCount();
  Vec2 before = ps.particles()[0].position;
  h.Step(60);
  EXPECT_EQ(ps.particleCount(), count);
  EXPECT_NE(ps.particles()[0].position, before);  // live particles fly on

  ps.Play();
  h.Step(30);
  // Half a second at 30 a second adds 15 to the particles that survived the stop.
  EXPECT_NEAR(ps.particleCount(), count + 15, 1);
  // With true the live particles are removed as well, whereas the plain Stop above left them
  // flying.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlay) {
  ParticleSystem& ps = Make();
  ps.playOnAwake = false;
  ps.emissionRate = 60;
  h.Step(10);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  h.Step(10);
  EXPECT_NEAR(ps.particleCount(), 10, 1);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem& ps = Make();
  ps.maxParticles = 30;
  ps.bursts = {{0.f, 100}};
  ps.emissionRate = 100;
  // The burst alone is cut from 100 to 30. No particle dies within 20 frames, so the rate finds no
  // free place either.
  h.Step(20);
  EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleTest, ShapeRotationAndObjectRotationTurnTheCone) {
  struct Case {
    float objectDeg, shapeDeg;
    Vec2 dir;
  };
  // The two angles add up and turn counter-clockwise from straight up, so the direction is (-sin,
  // cos) of the sum. For example 90 + 90 = 180 gives (0, -1), and -30 - 60 = -90 gives (1, 0).
  for (const Case& c : {Case{0, 0, {0, 1}}, Case{0, 90, {-1, 0}}, Case{90, 90, {0, -1}}, Case{-30, -60, {1, 0}}}) {
    ParticleSystem& ps = Make();
    ps.transform().SetLocalRotation(c.objectDeg);
    ps.transform().SetLocalPosition({3, 4, 0});
    ps.shape.type = ParticleShapeType::Cone;
    // With no spread, each particle flies exactly along the cone's axis, so its velocity can be
    // compared with one direction.
    ps.shape.angle = 0;
    ps.shape.rotation = c.shapeDeg;
    ps.startSpeed = 2;
    ps.Emit(3);
    for (auto& p : ps.particles()) {
      EXPECT_NEAR(p.position.x, 3, 1e-4);
      EXPECT_NEAR(p.position.y, 4, 1e-4);
      EXPECT_NEAR(p.velocity.x, 2 * c.dir.x, 1e-4) << c.objectDeg << " + " << c.shapeDeg;
      EXPECT_NEAR(p.velocity.y, 2 * c.dir.y, 1e-4) << c.objectDeg << " + " << c.shapeDeg;
    }
  }
}

TEST_F(ParticleTest, ShapesPlaceParticlesInsideThem) {
  ParticleSystem& ps = Make();
  ps.shape.type = ParticleShapeType::Circle;
  ps.shape.radius = 2;
  ps.Emit(100);
  for (auto& p : ps.particles()) {
    EXPECT_LE(p.position.Length(), 2.f + 1e-4f);
    // Circle particles fly outwards.
    if (p.position.Length() > 0.1f) {
      // The test skips particles close to the centre, where the outward direction is poorly
      // defined. The system sits at the origin, so a position is also the offset from the centre.
      EXPECT_GT(Vec2::Dot(p.position, p.velocity), 0.f);
    }
  }
  // Particles left from the circle would otherwise be measured against the box below.
  ps.Clear();
  ps.shape.type = ParticleShapeType::Box;
  ps.shape.boxSize = {4, 1};
  ps.shape.rotation = 90;  // the box now stands 1 wide and 4 high
  ps.Emit(100);
  for (auto& p : ps.particles()) {
    EXPECT_LE(std::fabs(p.position.x), 0.5f + 1e-4f);
    EXPECT_LE(std::fabs(p.position.y), 2.f + 1e-4f);
  }
}

TEST_F(ParticleTest, GravityModifierPullsParticlesDown) {
  ParticleSystem& ps = Make();
  ps.shape.type = ParticleShapeType::Cone;
  ps.shape.angle = 0;
  // Without a start speed, the whole velocity comes from gravity: 2 * -9.81 * 0.5 s = -9.81.
  ps.startSpeed = 0;
  ps.gravityModifier = 2;
  ps.Emit(1);
  ps.Simulate(0.5f);
  EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f, 1e-3);
  EXPECT_LT(ps.particles()[0].position.y, 0.f);
}

TEST_F(ParticleTest, ColourFadesOverLifetime) {
  ParticleSystem& ps = Make();
  ps.startLifetime = 1;
  ps.startColor = {1, 0.5f, 0, 1};
  ps.Emit(1);
  // Halfway through a 1 s lifetime the alpha has dropped from 1 to 0.5, while red and green keep
  // their start values.
  ps.Simulate(0.5f);
  Color c = ps.particles()[0].color;
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(ParticleTest, DeadParticlesMarkedByCollisionAreRemoved) {
  ParticleSystem& ps = Make();
  ps.Emit(5);
  // An age equal to the lifetime marks a particle as dead. Simulating 0 seconds then removes the
  // two marked ones without ageing or moving the other three.
  ps.particles()[1].age = ps.particles()[1].lifetime;
  ps.particles()[3].age = ps.particles()[3].lifetime;
  ps.Simulate(0.f);
  EXPECT_EQ(ps.particleCount(), 3);
}

// Seeds the engine before the system exists, so that a system with seed 0 draws from a known
// state. Speed and size get ranges to let the random draws show in several fields. The result is a
// copy, because the harness and its system are gone by the time the runs are compared.
std::vector<Particle> RunSeeded(test::Harness& h, uint32_t seed, uint64_t engineSeed) {
  h.engine.random().Seed(engineSeed);
  auto& ps = h.Create("Dust").AddComponent<ParticleSystem>();
  ps.randomSeed = seed;
  ps.shape.type = ParticleShapeType::Circle;
  ps.shape.radius = 1;
  ps.startSpeed = 1;
  ps.startSpeedMax = 3;
  ps.startSize = 0.1f;
  ps.startSizeMax = 0.3f;
  ps.emissionRate = 40;
  ps.gravityModifier = 0.3f;
  h.Step(30);
  return ps.particles();
}

// Compares exactly, with no tolerance, since a repeated seed has to give the very same floats in
// the same order.
bool SameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].size != b[i].size) return false;
  return true;
}

TEST(ParticleDeterminismTest, SameSeedGivesTheSameParticles) {
  std::vector<Particle> a, b, c, d, e;
  {
    test::Harness h;
    a = RunSeeded(h, 42, 1);
  }
  {
    test::Harness h;
    b = RunSeeded(h, 42, 99);
  }  // its own seed wins over the engine's
  {
    test::Harness h;
    c = RunSeeded(h, 43, 1);
  }
  // Two empty lists would count as the same, so this makes sure there is something to compare. 30
  // frames at 40 a second give about 20 particles.
  ASSERT_GT(a.size(), 10u);
  EXPECT_TRUE(SameParticles(a, b));
  EXPECT_FALSE(SameParticles(a, c));
  // Seed 0 draws from the engine's random source: --seed repeats it.
  {
    test::Harness h;
    d = RunSeeded(h, 0, 5);
  }
  {
    test::Harness h;
    e = RunSeeded(h, 0, 5);
  }
  EXPECT_TRUE(SameParticles(d, e));
}

// ---- drawing ------------------------------------------------------------------------------

class ParticleDrawTest : public test::OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone. Without this check the
    // code below would go on to use h after a failed setup.
    if (HasFatalFailure()) return;
    auto& camGo = h->Create("Main Camera");
    camGo.SetTag("MainCamera");
    cam = &camGo.AddComponent<Camera>();
    cam->orthographicSize = 10;  // 10 canvas pixels a world unit
    cam->backgroundColor = Color::Black();
  }
  Color PixelAtWorld(Vec2 world) { return OffscreenRenderTest::PixelAtWorld(*cam, world); }
  // One emitted particle stays where it is, 4 units across, and keeps its colour, so a pixel's
  // value depends just on its distance from the given point.
  ParticleSystem& MakeStill(Vec2 at) {
    auto& ps = h->Create("Glow").AddComponent<ParticleSystem>();
    ps.transform().SetLocalPosition({at.x, at.y, 0});
    ps.emissionRate = 0;
    ps.startSpeed = 0;
    ps.startSize = 4;
    ps.startLifetime = 100;
    ps.colorOverLifetime = false;
    return ps;
  }
  Camera* cam = nullptr;
};

TEST_F(ParticleDrawTest, SoftQuadIsBrightAtTheCentreAndFadesToTheRim) {
  ParticleSystem& ps = MakeStill({-3, 2});
  ps.startColor = {1, 0, 0, 1};
  ps.Emit(1);
  h->Step();
  Color centre = PixelAtWorld({-3, 2});
  // The quad reaches 2 units from its centre, so 1 unit out is halfway to the rim and 3 units out
  // is beyond it.
  Color halfway = PixelAtWorld({-3 + 1, 2});
  Color outside = PixelAtWorld({-3 + 3, 2});
  EXPECT_GT(centre.r, 0.85f);
  EXPECT_LT(centre.g, 0.1f);
  EXPECT_GT(halfway.r, 0.2f);
  EXPECT_LT(halfway.r, centre.r);
  EXPECT_LT(outside.r, 0.05f);
}

TEST_F(ParticleDrawTest, SpriteParticlesDrawTheSpriteTinted) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  auto tex = Texture::FromSurface(s, "white");
  SDL_FreeSurface(s);
  ASSERT_TRUE(tex);
  ParticleSystem& ps = MakeStill({4, -4});
  // 8 pixels at 8 pixels a unit make a sprite 1 unit wide, which the start size of 4 scales to 4
  // units.
  ps.sprite = Sprite::FromTexture(tex, 8);
  ps.startColor = {0, 1, 0, 1};
  ps.Emit(1);
  h->Step();
  // A solid 4 x 4 unit square: green right up to near its edge.
  Color centre = PixelAtWorld({4, -4});
  // 1.7 of the 2 units to the edge on both axes is about 2.4 from the centre. A round soft
  // particle would be dark there, so green shows that the sprite's square is drawn.
  Color nearEdge = PixelAtWorld({4 + 1.7f, -4 + 1.7f});
  Color outside = PixelAtWorld({4 + 2.5f, -4});
  EXPECT_GT(centre.g, 0.9f);
  EXPECT_GT(nearEdge.g, 0.9f);
  EXPECT_LT(outside.g, 0.05f);
  EXPECT_LT(centre.r, 0.1f);
}

}  // namespace

namespace {

// Templates set a ParticleSystem's fields by name.
TEST_F(ParticleTest, TemplateFieldsSetTheSystem) {
  RegisterEngineComponents();
  test::LogCapture log;
  ParticleSystem& ps = Make();
  FieldContext ctx;
  ctx.file = "Prefabs/Templates/Dust.json";
  ctx.object = &ps.gameObject();
  Json fields = Json::parse(R"({
    "loop": false, "duration": 2, "startLifetime": 0.4, "startSpeed": 3, "startSize": 0.2,
    "startColor": "#ff8000", "gravityModifier": 0.5, "maxParticles": 50, "emissionRate": 12,
    "randomSeed": 9, "bursts": [{"time": 0, "count": 6}, {"time": 1, "count": 2}],
    "shape": {"type": "Box", "boxSize": [2, 1], "rotation": 45},
    "collision": {"enabled": true, "collidesWith": ["Default"], "radius": 0.1, "killOnCollision": false},
    "sortingOrder": 3})");
  // The result counts the fields that could not be set, so 0 means that all were accepted. The
  // first captured log line explains a failure.
  EXPECT_EQ(ComponentRegistry::SetFields(ps, fields, ctx), 0) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_FALSE(ps.loop);
  EXPECT_FLOAT_EQ(ps.startLifetime, 0.4f);
  EXPECT_EQ(ps.randomSeed, 9u);
  ASSERT_EQ(ps.bursts.size(), 2u);
  EXPECT_EQ(ps.bursts[0].count, 6);
  EXPECT_FLOAT_EQ(ps.bursts[1].time, 1.f);
  EXPECT_EQ(ps.shape.type, ParticleShapeType::Box);
  EXPECT_FLOAT_EQ(ps.shape.rotation, 45.f);
  EXPECT_EQ(ps.shape.boxSize, Vec2(2, 1));
  EXPECT_TRUE(ps.collision.enabled);
  // Layer names in the template become a bit mask, with one bit for each layer's index.
  EXPECT_EQ(ps.collision.collidesWith, 1u << Layers::NameToLayer("Default"));
  EXPECT_FALSE(ps.collision.killOnCollision);
  EXPECT_EQ(ps.sortingOrder, 3);
  // The 80 in #ff8000 is hexadecimal for 128, out of 255.
  EXPECT_FLOAT_EQ(ps.startColor.g, 128.f / 255.f);

  // An unknown name inside a nested object counts as one failure, and the log has to name both the
  // field and the template file taken from ctx.
  EXPECT_EQ(ComponentRegistry::SetFields(ps, Json::parse(R"({"collision": {"bounce": 1}})"), ctx), 1);
  EXPECT_TRUE(log.Contains("bounce"));
  EXPECT_TRUE(log.Contains("Prefabs/Templates/Dust.json"));
}

}  // namespace
