#pragma once
// Enemies for tests: the stage world with the hero's test bodies, enemies
// built from their templates, and path guides laid out in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/io/Template.h"
#include "game/core/Const.h"
#include "game/enemy/Enemy.h"
#include "game/stage/MovingGuide.h"

namespace enemytest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class EnemyFixture : public stagetest::StageFixture {
 protected:
  /// A path guide through `points` (world units), in order.
  game::MovingGuide& Guide(const std::vector<Vec2>& points) {
    GameObject& go = h->Create("guide_" + std::to_string(guides++));
    auto& guide = go.AddComponent<game::MovingGuide>();
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject& p = h->Create("point_" + std::to_string(i), &go.transform());
      p.transform().SetPosition({points[i].x, points[i].y, 0});
      guide.movePoints.emplace_back(&p);
    }
    return guide;
  }
  /// An enemy of `kind` built from its template at `at`; it starts with the next frame.
  template <class T = game::Enemy>
  T& Spawn(const std::string& kind, Vec2 at = {0, 0}) {
    GameObject* go = engine::Template::Instantiate(kind, Vec3{at.x, at.y, 0}, nullptr);
    EXPECT_NE(go, nullptr) << kind;
    T* enemy = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(enemy, nullptr) << kind;
    return *enemy;
  }
  /// An enemy walking `points` in `pattern` from point `start`; started (one frame run).
  template <class T = game::Enemy>
  T& Walker(const std::string& kind, game::EnemyMoveType pattern, const std::vector<Vec2>& points, int start = 0) {
    T& e = Spawn<T>(kind, points.empty() ? Vec2{} : points[0]);
    e.moveType = pattern;
    e.startMoveStep = start;
    e.movingGuide = &Guide(points);
    h->Step();
    return e;
  }
  /// Solid ground ("Flat") whose top is at y = 0 (world units).
  GameObject& AddGroundBelow() {
    GameObject& go = h->Create("Base");
    go.SetTag("Flat");
    go.SetLayer(engine::Layers::NameToLayer("Flat"));
    go.transform().SetPosition({0, -0.5f, 0});
    go.AddComponent<engine::BoxCollider2D>().size = {40, 1};
    return go;
  }
  /// Runs `seconds` of play (whole 1/60 s frames).
  void Play(float seconds) { h->Step(int(seconds * 60 + 0.5f)); }
  Vec2 At(const game::Enemy& e) const { return e.transform().position().xy(); }
  int Sounds(int id) const {
    int n = 0;
    for (auto& l : trace)
      if (l["ev"] == "sound" && l["id"] == id) n += 1;
    return n;
  }
  int Triggers(const std::string& object, const std::string& trigger) const {
    int n = 0;
    for (auto& l : trace)
      if (l["ev"] == "anim" && l["trigger"] == trigger && l["object"] == object) n += 1;
    return n;
  }

  int guides = 0;
};

}  // namespace enemytest
