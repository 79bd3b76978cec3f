#pragma once
// The menus as the player meets them: a headless render device and the
// interface, the game's scenes, the recording platform services, and taps on
// interface elements by object path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameTestFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Const.h"
#include "game/scenes/GameScenes.h"

namespace gametest {

class MenuTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::RenderDevice::Options o;
    o.headless = true;
    o.height = deviceHeight;
    ASSERT_TRUE(device.Open(o));
    engine::RegisterRenderLoaders();
    h->engine.AddSystem(std::make_unique<engine::RenderSystem>(device));
    h->engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
    h->engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{true, 31}));
    game::RegisterGameScenes(h->engine.scenes());
  }
  void TearDown() override {
    GameTest::TearDown();
    engine::Resources::Clear();
  }

  engine::SceneManager& scenes() { return h->engine.scenes(); }
  bool Loaded(const char* scene) { return scenes().IsLoaded(scene); }
  /// Starts the game on the main scene and runs start-up to its end (the
  /// prologue, on a first start, stays open).
  void StartGame(int frames = 90) {
    scenes().LoadSceneNow(game::Const::SCENE_MAIN_KEY, engine::LoadMode::Single);
    h->Step(frames);
  }
  /// Marks the prologue as seen before the game starts.
  void StorePrologueSeen(int nextStageID = 0) {
    nlohmann::json user = {{"isSeePrologue", true},
                           {"dungeonDatas",
                            {{{"dungeonID", 0}, {"isOpened", true}, {"nextStageID", nextStageID}},
                             {{"dungeonID", 1}, {"isOpened", false}, {"nextStageID", 0}}}}};
    Store(game::Const::DUNGEON_USER_DATA_SAVE_KEY, user.dump());
  }

  engine::GameObject* Find(const std::string& path) { return scenes().FindByPath(path); }
  engine::GameObject& Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    if (!go) ADD_FAILURE() << "no active object at " << path;
    static engine::GameObject* none = nullptr;
    return go ? *go : *none;
  }
  template <class T>
  T* Component(const std::string& path) {
    engine::GameObject* go = scenes().FindByPath(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// The text shown at `path` ("" when nothing is there).
  std::string TextAt(const std::string& path) {
    auto* t = Component<engine::ui::Text>(path);
    return t ? t->text : "";
  }
  bool Active(const std::string& path) { return Find(path) != nullptr; }

  /// A tap on the centre of the element at `path`, then `after` frames.
  void Click(const std::string& path, int after = 2) {
    engine::Vec2 at;
    ASSERT_TRUE(engine::ui::ScreenCenterOfPath(path, at)) << "nothing to tap at " << path;
    Feed([&] { h->engine.input().FeedDown(at); });
    Feed([&] { h->engine.input().FeedUp(at); });
    h->Step(after);
  }
  /// A drag from `from` to `to` (window pixels) in `steps` moves, then `after` frames.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps, int after) {
    Feed([&] { h->engine.input().FeedDown(from); });
    for (int i = 1; i <= steps; ++i)
      Feed([&] { h->engine.input().FeedMove(engine::Vec2::Lerp(from, to, float(i) / float(steps))); });
    Feed([&] { h->engine.input().FeedUp(to); });
    h->Step(after);
  }
  template <class F>
  void Feed(F f) {
    h->engine.input().BeginFrame();
    f();
    h->Step();
  }
  /// Sound effects asked for since the last call.
  std::vector<int> SoundsSince(size_t& mark) {
    std::vector<int> ids;
    for (; mark < trace.size(); ++mark)
      if (trace[mark]["ev"] == "sound") ids.push_back(trace[mark]["id"]);
    return ids;
  }
  void SaveScreenshot(const std::string& name) {
    h->Step();
    device.SaveScreenshot((std::filesystem::temp_directory_path() / (name + ".png")).string());
  }

  engine::RenderDevice device;
  /// The canvas height in pixels (set before SetUp for short screens).
  int deviceHeight = 1280;
};

}  // namespace gametest
