// Particles of a ParticleSystem with collision on report what they hit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

TEST(PhysicsParticleTest, ParticlesReportTheObjectsTheyHitOnTheirLayersAndDie) {
  struct Case {
    const char* what;
    bool kill;
    bool targetIsTrigger;
  } cases[] = {
      {"killed on collision", true, false}, {"hitting a trigger area", true, true}, {"kept alive", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    h.engine.AddSystem(std::make_unique<PhysicsSystem>());
    // Falling particles pass a collider on a layer they ignore, then hit the target.
    GameObject& ignored = h.Create("Ignored");
    ignored.transform().SetPosition({0, 1.5f, 0});
    ignored.SetLayer(5);
    ignored.AddComponent<BoxCollider2D>().size = {4, 0.4f};
    GameObject& target = h.Create("Target");
    target.SetLayer(12);
    auto& targetCol = target.AddComponent<BoxCollider2D>();
    targetCol.size = {4, 0.5f};
    targetCol.isTrigger = c.targetIsTrigger;

    GameObject& emitter = h.Create("Shots");
    emitter.transform().SetPosition({0, 3, 0});
    emitter.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};  // its own body does not count
    auto& ps = emitter.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.emissionRate = 0;
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.gravityModifier = 1;
    ps.shape.type = ParticleShapeType::Point;
    ps.collision.enabled = true;
    ps.collision.collidesWith = 1u << 12;
    ps.collision.killOnCollision = c.kill;
    std::vector<std::string> hits;
    ps.onParticleCollision = [&](GameObject& other) { hits.push_back(other.name()); };
    h.Step();
    ps.Emit(4);
    h.Step(90);
    ASSERT_FALSE(hits.empty());
    for (auto& name : hits) EXPECT_EQ(name, "Target");
    if (c.kill) {
      EXPECT_EQ(hits.size(), 4u);  // each particle once, then gone
      EXPECT_EQ(ps.particleCount(), 0);
    } else {
      EXPECT_GT(hits.size(), 4u);  // reported again while they pass through
      EXPECT_EQ(ps.particleCount(), 4);
    }
  }
}
