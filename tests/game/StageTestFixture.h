#pragma once
// A headless engine with physics, rendering loaders and the game's
// components, the game manager in Play on dungeon 0 stage 0, and a recording
// stage controller on an object named "StageScene". Helpers build small
// stage pieces in code: trigger areas and hero-like bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayWorldFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "game/GameRegistration.h"
#include "game/core/GameManager.h"

namespace stagetest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class StageFixture : public gametest::PlayWorldTest {
 protected:
  void SetUp() override {
    savedRoots = engine::Resources::roots();
    std::vector<std::string> roots = savedRoots;
    roots.insert(roots.begin(), std::string(LEAPSTONE_TEST_DIR) + "/data");
    engine::Resources::SetRoots(roots);
    PlayWorldTest::SetUp();
    gm().SetCurrentStageID(0);
    stageScene = &AddStageScene();
  }
  void TearDown() override {
    h.reset();
    engine::Resources::Clear();
    engine::Resources::SetRoots(savedRoots);
    GameTest::TearDown();
  }

  /// A static trigger box (world units) with component T on it.
  template <class T>
  T& Area(const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& go = h->Create(name);
    go.transform().SetPosition({centre.x, centre.y, 0});
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = size;
    return go.AddComponent<T>();
  }
  /// A floating dynamic body (no gravity) with one solid box tagged `tag`.
  GameObject& Body(const std::string& name, const std::string& tag, Vec2 centre, Vec2 size = {0.6f, 1.2f}) {
    GameObject& go = h->Create(name);
    go.SetTag(tag);
    go.transform().SetPosition({centre.x, centre.y, 0});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0);
    go.AddComponent<engine::BoxCollider2D>().size = size;
    return go;
  }
  /// The hero's two colliders on one body: "Player" on the object, "PlayerBody" on a child.
  GameObject& Hero(Vec2 centre) {
    GameObject& go = Body("Hero", "Player", centre);
    GameObject& second = h->Create("PlayerBody", &go.transform());
    second.SetTag("PlayerBody");
    second.AddComponent<engine::BoxCollider2D>().size = {0.5f, 1.1f};
    return go;
  }
  game::PlayStatusType Status() { return gm().GetCurrentPlayStatusType(); }
  int CallCount(const std::string& call) const {
    int n = 0;
    for (auto& c : stageScene->calls) n += c == call;
    return n;
  }

  gametest::RecordingStageScene* stageScene = nullptr;
  std::vector<std::string> savedRoots;
};

}  // namespace stagetest
