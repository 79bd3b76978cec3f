#pragma once
// A headless engine with the recording platform services, the game's saved
// records in a fresh folder of their own, and the trace collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/core/StageSceneControl.h"

namespace gametest {

/// The stage scene's controller as the game manager sees it: records what
/// it was asked, on an object named "StageScene".
class RecordingStageScene : public engine::Component, public game::StageSceneControl {
 public:
  void SetClearPopupOpen() override { Call("SetClearPopupOpen"); }
  void RetryStart() override {
    Call("RetryStart");
    // As the stage scene does: Retry while rebuilding, then Play again.
    game::GameManager::Instance().SetCurrentPlayStatusType(game::PlayStatusType::Retry);
    game::GameManager::Instance().SetCurrentPlayStatusType(game::PlayStatusType::Play);
  }
  void SetGameOverPlayerAnimation() override { Call("SetGameOverPlayerAnimation"); }
  void NextStageStart() override { Call("NextStageStart"); }
  void SetStageGetStoneSprite(int getCount) override { Call("Stones" + std::to_string(getCount)); }
  std::vector<std::string> calls;

 private:
  // Also to the trace, so tests can see a call's place among the saves.
  void Call(const std::string& what) {
    calls.push_back(what);
    engine::Engine::Get().trace().Emit("test.stage", {{"call", what}});
  }
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("leapstone_game_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    game::GameManager::SetSaveDirectory(dir.string());
    // These tests follow each save among the frame's other events.
    engine::PreferenceStore::SetWriteOnCallingThreadForTest(true);
    h = std::make_unique<test::Harness>();
    platform = engine::Platform::InstallForTest(h->engine);
    h->engine.trace().SetListener([this](const nlohmann::ordered_json& l) { trace.push_back(l); });
  }
  void TearDown() override {
    h.reset();
    engine::PreferenceStore::SetWriteOnCallingThreadForTest(false);
    game::GameManager::SetSaveDirectory("");
    std::filesystem::remove_all(dir);
  }

  game::GameManager& gm() { return game::GameManager::Instance(); }
  /// Writes a stored text under `key` before the game reads it.
  void Store(const std::string& key, const std::string& text) {
    gm().Store().SetString(key, text);
    gm().Store().Save();
  }
  /// The stored text of `key` parsed as JSON (null when missing).
  nlohmann::json Stored(const std::string& key) {
    if (!gm().Store().HasKey(key)) return nullptr;
    return nlohmann::json::parse(gm().Store().GetString(key), nullptr, false);
  }
  /// What a fresh store on the same folder reads back from the disk.
  nlohmann::json OnDisk(const std::string& key) {
    engine::PreferenceStore fresh(dir.string());
    if (!fresh.HasKey(key)) return nullptr;
    return nlohmann::json::parse(fresh.GetString(key), nullptr, false);
  }
  /// Runs the five load routines in start-up order.
  void LoadRecords() {
    game::GameManager& g = gm();
    g.StartRoutine(g.ISetupDataLoad());
    g.StartRoutine(g.IUserSaveDataLoad());
    g.StartRoutine(g.IUserTimeSaveDataLoad());
    g.StartRoutine(g.IRewardTimeDataLoad());
    g.StartRoutine(g.IMiniMapDataLoad());
  }
  /// An object named "StageScene" with the recording controller.
  RecordingStageScene& AddStageScene() { return h->Create("StageScene").AddComponent<RecordingStageScene>(); }
  std::vector<nlohmann::ordered_json> Events(const std::string& ev) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& l : trace)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }

  std::filesystem::path dir;
  std::unique_ptr<test::Harness> h;
  engine::Platform::TestBackends platform{};
  std::vector<nlohmann::ordered_json> trace;
};

}  // namespace gametest
