// SoundManager: the pool of twenty positioned effect sources with its search
// and wrap, and the music that is not restarted when it already plays.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/services/SoundManager.h"

using game::Const;
using game::SoundManager;

// The search takes the busy flags and the index used last, looks from that index up to 19 and then
// once more from 0, and gives -1 when nothing is free. In the last row 7 to 19 are all busy, so it
// wraps and finds 0. Starting at the last index rather than after it lets a source that has
// finished be used again.
TEST(SoundManagerPoolTest, SearchStartsAtTheLastSourceAndWrapsOnce) {
  // Marks `from` to `to` inclusive. With `to` below `from` the loop does not run, so busy(0, -1)
  // is a pool with all twenty free.
  auto busy = [](int from, int to) {
    std::vector<bool> b(20, false);
    for (int i = from; i <= to; ++i) b[size_t(i)] = true;
    return b;
  };
  struct Case {
    std::vector<bool> busy;
    int last, found;
  };
  const Case cases[] = {
      {busy(5, 19), 5, 0},   // nothing free from 5 on: wraps to the first free below
      {busy(0, -1), 3, 3},   // the last one used is free again
      {busy(3, 7), 3, 8},    // moves forward past the busy run
      {busy(0, 4), 2, 5},    // a free source before `last` is not taken while one follows
      {busy(0, 19), 0, -1},  // all busy: none
      {busy(0, -1), 20, 0},  // beyond the last source counts as 0
      {busy(1, 19), 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundManager::FindFreeSource(c.busy, c.last), c.found) << "last " << c.last;
}

class SoundManagerTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    h->engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{true, 31}));
    LoadRecords();
    SoundManager::Instance().SoundManagerInit();
  }
  SoundManager& sm() { return SoundManager::Instance(); }
};

TEST_F(SoundManagerTest, SetUpMakesTheMusicSourceAndTwentyPositionedSources) {
  engine::GameObject& go = sm().gameObject();
  engine::Transform* bgm = go.transform().Find("bgm_source");
  ASSERT_NE(bgm, nullptr);
  auto* music = bgm->gameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  ASSERT_EQ(sm().GetSoundSources().size(), 20u);
  // The number in a child's name must match its place in the pool, because GetLastSoundIndex() is
  // used elsewhere as an index into GetSoundSources().
  for (int i = 0; i < 20; ++i) {
    engine::Transform* t = go.transform().Find("sound_source_" + std::to_string(i));
    ASSERT_NE(t, nullptr) << i;
    auto* s = t->gameObject().GetComponent<engine::AudioSource>();
    EXPECT_EQ(s, sm().GetSoundSources()[size_t(i)].Get());
    EXPECT_FALSE(s->loop);
    EXPECT_EQ(s->minDistance, 3.0f);
    EXPECT_EQ(s->maxDistance, 10.0f);
    EXPECT_EQ(s->spatialBlend, 1.0f);
  }
  sm().SoundManagerInit();  // a second set-up makes nothing more
  // One music source and twenty effect sources make 21 children; a second set-up that built them
  // again would raise the count.
  EXPECT_EQ(go.transform().childCount(), 21);
}

// No frame passes between the two calls, so the first source is still playing when the second
// search starts from it and has to move on by one.
TEST_F(SoundManagerTest, TwoEffectsInOneFramePlayOnTwoSourcesWhereTheyHappen) {
  sm().SetSoundPlay(Const::SOUND_CLIP_PLAYER_JUMPING, 2, 3, 3, 10);
  int first = sm().GetLastSoundIndex();
  sm().SetSoundPlay(Const::SOUND_CLIP_GET_STONE_NORMAL, -4, 1, 3, 10);
  int second = sm().GetLastSoundIndex();
  EXPECT_NE(first, second);
  EXPECT_EQ(second, first + 1);  // the search went on from the source used first
  auto& s = *sm().GetSoundSources()[size_t(second)].Get();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.transform().position().x, -4);
  EXPECT_EQ(s.transform().position().y, 1);
  auto ev = Events("sound");
  ASSERT_EQ(ev.size(), 2u);
  // Events come in the order of the calls, so ev[1] belongs to the second effect; its id and
  // position must be those of that call, not of the jump before it.
  EXPECT_EQ(ev[1]["id"], 1);
  EXPECT_EQ(ev[1]["x"], -4.0);
  EXPECT_EQ(ev[1]["y"], 1.0);
}

TEST_F(SoundManagerTest, AnUnknownEffectIdIsIgnoredWithALogLine) {
  test::LogCapture log;
  sm().SetSoundPlay(999, 0, 0, 3, 10);
  // A negative id has to be refused just like one that is too large, before it can serve as an
  // index.
  sm().SetSoundPlay(-1, 0, 0, 3, 10);
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_TRUE(log.Contains("effect 999"));
}

TEST_F(SoundManagerTest, TheMusicPlayingIsNotRestartedAnotherSwitches) {
  sm().SetBGMPlay(Const::BGM_CLIP_MAIN_SCENE);
  // Ten frames let the track get under way, so the repeated request meets music that is really
  // playing. Still only one music event may exist after it.
  h->Step(10);
  sm().SetBGMPlay(Const::BGM_CLIP_MAIN_SCENE);
  EXPECT_EQ(Events("music").size(), 1u);
  EXPECT_TRUE(sm().GetBgmSource()->isPlaying());
  sm().SetBGMPlay(Const::BGM_CLIP_DUNGEON_0);
  auto ev = Events("music");
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[1]["id"], 1);
  EXPECT_EQ(sm().GetCurrentBGMIndex(), 1);
  EXPECT_TRUE(sm().GetBgmSource()->isPlaying());
}

// The first SetupData flag is the sound switch, and the second stays true throughout. Switching
// off stops what is playing; requests made meanwhile start nothing, but the music asked for last
// is kept for the moment the sound returns.
TEST_F(SoundManagerTest, SoundOffSilencesEverythingAndRemembersTheChosenMusic) {
  sm().SetBGMPlay(Const::BGM_CLIP_MAIN_SCENE);
  sm().SetSoundPlay(0, 0, 0, 3, 10);
  gm().SetChangeSetupData(game::SetupData(false, true));
  EXPECT_FALSE(sm().GetBgmSource()->isPlaying());
  for (auto& s : sm().GetSoundSources()) EXPECT_FALSE(s->isPlaying());

  // Drops the events of the audible part, so the empty checks below speak only of requests made
  // while the sound is off.
  trace.clear();
  sm().SetBGMPlay(Const::BGM_CLIP_DUNGEON_1);
  sm().SetSoundPlay(0, 0, 0, 3, 10);
  EXPECT_FALSE(sm().GetBgmSource()->isPlaying());
  EXPECT_TRUE(Events("music").empty());
  EXPECT_TRUE(Events("sound").empty());

  gm().SetChangeSetupData(game::SetupData(true, true));
  EXPECT_TRUE(sm().GetBgmSource()->isPlaying());
  auto ev = Events("music");
  ASSERT_EQ(ev.size(), 1u);
  // The track chosen during the silence starts, not the main scene music that was stopped by the
  // switch.
  EXPECT_EQ(ev[0]["id"], Const::BGM_CLIP_DUNGEON_1);
}

TEST_F(SoundManagerTest, AFullPoolDropsTheNewEffectAtOnce) {
  for (int i = 0; i < 20; ++i) sm().SetSoundPlay(Const::SOUND_CLIP_STAGE_CLEAR, 0, 0, 3, 10);
  // Checks that the pool really is full; with one source free the next effect would play and the
  // test would say nothing about dropping.
  for (auto& s : sm().GetSoundSources()) ASSERT_TRUE(s->isPlaying());
  trace.clear();
  sm().SetSoundPlay(Const::SOUND_CLIP_PLAYER_JUMPING, 0, 0, 3, 10);
  EXPECT_TRUE(Events("sound").empty());
  // After a dropped effect the index reads 0 and not the -1 of a failed search, so it still points
  // at a real source.
  EXPECT_EQ(sm().GetLastSoundIndex(), 0);
}

TEST_F(SoundManagerTest, TheListenerIsOffForTheStageSceneOnly) {
  sm().SetAudioListenerEnable(false);
  auto* listener = sm().gameObject().GetComponent<engine::AudioListener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_FALSE(listener->enabled());
  sm().SetAudioListenerEnable(true);
  EXPECT_TRUE(listener->enabled());
}

TEST_F(SoundManagerTest, InterfaceSoundsAreHeardInFullWhereverTheListenerIsStageSoundsWhereTheyHappen) {
  // The stage camera's listener, far from the world's origin.
  sm().SetAudioListenerEnable(false);
  auto& ears = h->Create("Main Camera");
  ears.transform().SetPosition({30, 20, -10});
  ears.AddComponent<engine::AudioListener>();

  // The click carries no position, and its gain of 1 and pan of 0 must hold although the only
  // listener left on is far from the origin.
  sm().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK);
  auto& click = *sm().GetSoundSources()[size_t(sm().GetLastSoundIndex())].Get();
  EXPECT_FLOAT_EQ(click.mix().gain, 1.f);
  EXPECT_FLOAT_EQ(click.mix().pan, 0.f);

  // The listener is about 36 units away in the plane (30 across, 20 up), well past the maximum
  // distance of 10, so the gain falls to 0.
  sm().SetSoundPlay(Const::SOUND_CLIP_PLAYER_JUMPING, 0, 0, 3, 10);  // out of earshot
  EXPECT_FLOAT_EQ(sm().GetSoundSources()[size_t(sm().GetLastSoundIndex())].Get()->mix().gain, 0.f);
  sm().SetSoundPlay(Const::SOUND_CLIP_GET_STONE_NORMAL, 30, 20, 3, 10);  // at the listener
  EXPECT_GT(sm().GetSoundSources()[size_t(sm().GetLastSoundIndex())].Get()->mix().gain, 0.9f);

  // Every pool source serves both kinds: a click after stage sounds is still flat.
  for (int i = 0; i < 20; ++i) sm().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK);
  auto ev = Events("sound");
  // One click and two stage sounds already hold three sources, so 17 of the 20 clicks in the loop
  // find a place and the last three are dropped.
  ASSERT_EQ(ev.size(), 20u) << "the pool of twenty is full";
  for (auto& e : ev)
    if (e["id"] == Const::SOUND_CLIP_COMMON_BUTTON_CLICK) {
      EXPECT_EQ(e["ui"], true);
      EXPECT_FLOAT_EQ(e["gain"].get<float>(), 1.f);
      EXPECT_FALSE(e.contains("x"));
    }
  // This is the jump out of earshot: at gain 0 it still took a source and left an event.
  EXPECT_EQ(ev[1]["gain"], 0.0);
}
