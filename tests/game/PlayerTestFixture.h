#pragma once
// The hero built from its real template on a small stage made in code: a
// floor tagged "Flat" on the layer "Flat", the play-screen canvas
// "StageUICanvas" with the touch marker, physics, sound and the game manager
// in Play. Pointer helpers feed one frame of input each (window pixels, top
// left origin, 720 x 1280, so one pixel is one canvas unit).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayWorldFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerSideCol.h"

namespace playertest {

using engine::Vec2;
using engine::Vec3;

class PlayerFixture : public gametest::PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();

    floor = &AddGround("Base", {0, -0.5f}, {40, 1}, "Flat");
    auto& canvas = h->Create("StageUICanvas");
    canvas.SetLayer(engine::Layers::NameToLayer("UI"));
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    ASSERT_NE(engine::Template::Instantiate("TouchMarker", &canvas.transform()), nullptr);

    engine::GameObject* go = engine::Template::Instantiate("Player", Vec3{0, 0, 0}, nullptr);
    ASSERT_NE(go, nullptr);
    player = go->GetComponent<game::Player>();
    ASSERT_NE(player, nullptr);
    rb = go->GetComponent<engine::Rigidbody2D>();
    Place({0, 0, 0});
  }
  void TearDown() override {
    h.reset();
    GameTest::TearDown();
  }

  /// A static box collider (world units) with a tag, on the layer "Flat".
  engine::GameObject& AddGround(const std::string& name, Vec2 centre, Vec2 size, const std::string& tag) {
    auto& go = h->Create(name);
    go.SetTag(tag);
    go.SetLayer(engine::Layers::NameToLayer("Flat"));
    go.transform().SetPosition({centre.x, centre.y, 0});
    go.AddComponent<engine::BoxCollider2D>().size = size;
    return go;
  }
  /// Places the hero as a stage start does and waits until it takes input.
  void Place(Vec3 at) {
    player->SetPlayerStartPosition(at);
    h->Step(3);
  }
  /// The hero in the air as after a jump whose landing lock ran out.
  void Airborne(Vec3 at, Vec2 velocity, int facing) {
    Place(at);
    player->transform().SetPosition(at);
    player->isGround = false;
    player->isJumping = true;
    player->jumpingLockTimer = -1;
    player->ChangePlayerDirection(facing);
    player->previousPos = {at.x, at.y};
    rb->SetVelocity(velocity);
  }

  // ---- one frame of pointer input each ----------------------------------------
  void Down(Vec2 p) {
    h->engine.input().BeginFrame();
    h->engine.input().FeedDown(p);
    h->Step();
  }
  void Move(Vec2 p) {
    h->engine.input().BeginFrame();
    h->engine.input().FeedMove(p);
    h->Step();
  }
  void Up(Vec2 p) {
    h->engine.input().BeginFrame();
    h->engine.input().FeedUp(p);
    h->Step();
  }
  void Idle(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      h->engine.input().BeginFrame();
      h->Step();
    }
  }
  /// Press at `from`, hold at `to` for `held` frames, release there.
  void Drag(Vec2 from, Vec2 to, int held = 2) {
    Down(from);
    for (int i = 0; i < held; ++i) Move(to);
    Up(to);
  }
  /// A drag from the screen's middle by `length` window pixels at `angle`
  /// degrees (0 right, -90 straight down on the screen).
  void DragAt(float angle, float length, int held = 2) {
    const float r = angle * engine::kDeg2Rad;
    const Vec2 from{360, 640};
    // Window y grows downwards: a drag toward negative angles moves down the screen.
    Drag(from, {from.x + length * std::cos(r), from.y - length * std::sin(r)}, held);
  }

  engine::GameObject& Child(const std::string& path) { return player->transform().Find(path)->gameObject(); }
  engine::ui::RectTransform* Marker(const std::string& name) {
    engine::GameObject* found = nullptr;
    h->scene().Find("StageUICanvas")->ForEachInTree([&](engine::GameObject& g) {
      if (g.name() == name) found = &g;
    });
    return found ? found->GetComponent<engine::ui::RectTransform>() : nullptr;
  }
  int Count(const std::string& ev, const std::string& field, int value) const {
    int n = 0;
    for (auto& l : trace)
      if (l["ev"] == ev && l[field] == value) ++n;
    return n;
  }
  int Triggers(const std::string& trigger) const {
    int n = 0;
    for (auto& l : trace)
      if (l["ev"] == "anim" && l["trigger"] == trigger) ++n;
    return n;
  }

  engine::GameObject* floor = nullptr;
  game::Player* player = nullptr;
  engine::Rigidbody2D* rb = nullptr;
};

/// The power of a drag of `length` canvas units (ratioX 1, canvas scale 1).
inline float PowerOf(float length) {
  float t = (std::min(length, 175.f) - 35.f) / 140.f;
  return 2.f + 8.f * t;
}

}  // namespace playertest
