// The managers' singleton: made once on first access, named after its type,
// surviving scene changes; a manager already in a scene is found instead.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/core/Scene.h"
#include "game/core/AdsManager.h"
#include "game/services/SoundManager.h"

class MonoSingletonTest : public gametest::GameTest {};

namespace {
int CountNamed(engine::SceneManager& scenes, const std::string& name) {
  int n = 0;
  scenes.ForEachRoot([&](engine::GameObject& g) { n += g.name() == name ? 1 : 0; });
  return n;
}
}  // namespace

TEST_F(MonoSingletonTest, FirstAccessMakesOneSurvivingObjectNamedAfterTheType) {
  game::GameManager& first = gm();
  EXPECT_EQ(&gm(), &first);
  EXPECT_EQ(first.gameObject().name(), "@GameManager");
  EXPECT_EQ(first.gameObject().scene(), &h->engine.scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(game::AdsManager::Instance().gameObject().name(), "@AdsManager");
  EXPECT_EQ(CountNamed(h->engine.scenes(), "@GameManager"), 1);

  h->engine.scenes().Register("Other", [](engine::Scene&) {});
  h->engine.scenes().LoadScene("Other");
  h->Step(2);
  EXPECT_EQ(&gm(), &first);
  EXPECT_EQ(CountNamed(h->engine.scenes(), "@GameManager"), 1);
}

TEST_F(MonoSingletonTest, AManagerPlacedInASceneIsFoundAndNotKeptAcrossScenes) {
  auto& placed = h->Create("sound").AddComponent<game::SoundManager>();
  EXPECT_EQ(&game::SoundManager::Instance(), &placed);
  EXPECT_EQ(placed.gameObject().scene(), &h->scene());
}

TEST_F(MonoSingletonTest, TheLiveManagerIsKeptUntilItDiesOrAnotherIsPlaced) {
  game::SoundManager& made = game::SoundManager::Instance();
  EXPECT_EQ(&game::SoundManager::Instance(), &made);
  EXPECT_EQ(game::SoundManager::TryInstance(), &made);

  // One placed in a scene later is found before the one that was made.
  auto& placed = h->Create("sound").AddComponent<game::SoundManager>();
  EXPECT_EQ(&game::SoundManager::Instance(), &placed);

  // When the placed one goes, the made one answers again.
  engine::Destroy(placed.gameObject());
  EXPECT_EQ(&game::SoundManager::Instance(), &made);
}
