#pragma once
// The world a stage is played in, for tests: an offscreen 720 x 1280 render
// device with the resource loaders, every engine and game component
// registered, physics and silent sound, the records loaded and the game
// manager in Play on dungeon 0.
#include <gtest/gtest.h>

#include <memory>

#include "GameTestFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/EngineComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "game/GameRegistration.h"
#include "game/core/GameManager.h"

namespace gametest {

class PlayWorldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::RenderDevice::Options o;
    o.headless = true;
    o.width = 720;
    o.height = 1280;
    ASSERT_TRUE(device.Open(o));
    engine::RegisterRenderLoaders();
    engine::RegisterAnimLoaders();
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    physics = &h->engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    h->engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{true, 31}));
    LoadRecords();
    gm().SetCurrentDungeonID(0, true);
    gm().SetCurrentPlayStatusType(game::PlayStatusType::Play);
  }

  engine::RenderDevice device;
  engine::PhysicsSystem* physics = nullptr;
};

}  // namespace gametest
