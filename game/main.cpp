// Leapstone: the game binary.
//   leapstone                 the intro scene, then the main scene
//   leapstone --stage D S     the stage scene straight away, playing stage S of dungeon D
//   leapstone --replay FILE   plays a recorded input script on the stage its header names and
//                             ends with status 0 once the stage is cleared, 1 when the script
//                             is over and 10 seconds more passed without a clear; a player's
//                             recorded clear (recordings/ in the save folder) plays the same
//                             way and must end as it ended (frame, stones, the hero's place)
//   leapstone --replay A --replay B ...
//                             plays each replay in turn as its own run would (a fresh stage, the
//                             save folder as the one before left it), each with its own verdict
//                             line and state dump line; the status is the first failing one's
//   leapstone --map FILE.tmj [--dungeon D]
//                             plays a Tiled map file as a test stage, by the rules of dungeon D
//                             (0 unless given); a map that cannot be read ends with status 1
// A stage whose map is missing or refused ends the run with status 1. (Command line and input scripts: the game checks
// its own dungeons and stages through a hook; frame numbers past the documented limit, folders given as scripts and
// stages that do not exist are usage errors naming the line; junk in a script is shown escaped. Headless runs end
// cleanly on SIGTERM and SIGINT; a missing or refused stage map and an output that cannot be written end with status 1)
// Tests may put a stage map of their own in place of every stage: LEAPSTONE_STAGE_MAP names
// its resource path, LEAPSTONE_EXTRA_RESOURCES a folder searched before the game's assets.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/ResourceFile.h"
#include "engine/io/Resources.h"
#include "engine/io/TiledMap.h"
#include "game/GameRegistration.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateDump.h"
#include "game/menu/BackKeyControl.h"
#include "game/play/StageScene.h"
#include "game/player/Player.h"
#include "game/replay/ClearRecording.h"
#include "game/replay/ClearTape.h"
#include "game/replay/ReplayHint.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StageSceneBuilder.h"
#include "game/stage/Stage.h"

namespace {

/// Engine frames in 10 seconds of headless play.
constexpr long kReplayGraceFrames = 600;

void UseTestStageOverride() {
  if (const char* extra = std::getenv("LEAPSTONE_EXTRA_RESOURCES"); extra && *extra) {
    std::vector<std::string> roots = engine::Resources::roots();
    roots.insert(roots.begin(), extra);
    engine::Resources::SetRoots(roots);
  }
  if (const char* map = std::getenv("LEAPSTONE_STAGE_MAP"); map && *map) game::StageScene::SetStageLayoutOverride(map);
}

// Reads a stage map without logging; false with the reader's own first error
// line (the field at fault) in `reason`.
bool CheckMapQuietly(const std::string& resource, std::string& reason) {
  reason.clear();
  engine::SetLogSink(
      [](engine::LogLevel level, const char* line, void* user) {
        auto& first = *static_cast<std::string*>(user);
        if (level == engine::LogLevel::Error && first.empty()) first = line;
      },
      &reason);
  engine::SetLogQuiet(true);
  const bool readable = engine::TiledMap::Check(resource);
  engine::SetLogQuiet(false);
  engine::SetLogSink(nullptr, nullptr);
  if (!readable && reason.empty()) reason = "the map cannot be read";
  return readable;
}

// The --map file as the stage's layout; false with one line saying why it cannot be played.
bool UseMapFile(const std::string& file, std::string& error) {
  std::string resource;
  if (!engine::ResourceFile::ResourcePathFor(file, resource, error)) return false;
  std::string reason;
  if (!CheckMapQuietly(resource, reason)) {
    error = "'" + file + "' cannot be played: " + reason;
    return false;
  }
  game::StageScene::SetStageLayoutOverride(resource);
  return true;
}

// A stage started from the command line (--stage, --replay) must have a map:
// false with one line naming it, so no empty stage is ever entered.
bool CheckStageMap(int dungeonID, int stageID, std::string& error) {
  const std::string resource = game::StageScene::StageLayoutPath(dungeonID, stageID);
  std::string reason;
  if (game::StageScene::IsStageAvailable(dungeonID, stageID) && CheckMapQuietly(resource, reason)) return true;
  if (reason.empty()) reason = "there is no such map";
  error = "stage " + std::to_string(stageID) + " of dungeon " + std::to_string(dungeonID) + " cannot be played: map '" +
          resource + "': " + reason;
  return false;
}

// The dungeons and stages that exist, as the command line and a replay's
// header may name them; false with one line saying what is wrong.
bool CheckStageChoice(const engine::Application& a, std::string& error) {
  auto check = [&error](const std::string& where, int dungeon, int stage) {
    if (dungeon >= game::Const::DUNGEON_TOTAL_COUNT)
      return error = where + ": dungeon must be 0 to " + std::to_string(game::Const::DUNGEON_TOTAL_COUNT - 1) +
                     ", got " + std::to_string(dungeon),
             false;
    if (stage >= game::Const::DUNGEON_STAGE_COUNT)
      return error = where + ": stage must be 0 to " + std::to_string(game::Const::DUNGEON_STAGE_COUNT - 1) + ", got " +
                     std::to_string(stage),
             false;
    return true;
  };
  const engine::CommandLine& cl = a.options();
  if (cl.stageDungeon && cl.stageNumber && !check("--stage", *cl.stageDungeon, *cl.stageNumber)) return false;
  if (cl.mapDungeon && !check("--dungeon", *cl.mapDungeon, 0)) return false;
  const engine::InputScript& script = a.inputScript();
  if (script.stageDungeon && script.stageNumber) {
    std::string file = !cl.replayFile.empty() ? cl.replayFile : cl.inputFile;
    if (!check(file + ":" + std::to_string(script.stageLine) + ": 'stage'", *script.stageDungeon, *script.stageNumber))
      return false;
  }
  return true;
}

struct ReplayState {
  bool active = false;
  long lastScriptFrame = 0;
  bool cleared = false;
  bool timedOut = false;
  std::shared_ptr<const game::ClearRecording> recording;  // a player's recorded clear, not a script
};

// A recorded clear played back must end as it ended when it was played:
// false with one line saying what differs.
bool CheckRecordedEnd(const game::ClearRecording& r, long frame, int stones) {
  const game::Player* hero = engine::Scenes().FindComponent<game::Player>();
  const engine::Vec2 at = hero ? hero->transform().position().xy() : engine::Vec2{};
  const float off = std::max(std::fabs(at.x - r.heroPosition.x), std::fabs(at.y - r.heroPosition.y));
  if (frame == r.clearFrame && stones == r.stones && hero && off <= 1e-4f) return true;
  std::printf("replay: the recording cleared at frame %ld with %d stones, the hero at (%.4f, %.4f); "
              "played back: frame %ld, %d stones, the hero at (%.4f, %.4f)\n",
              r.clearFrame, r.stones, double(r.heroPosition.x), double(r.heroPosition.y), frame, stones,
              double(at.x), double(at.y));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Application app;
  engine::AppHooks hooks;
  ReplayState replay;

  hooks.checkOptions = CheckStageChoice;
  hooks.ownsReplayFile = [](const std::string& file) { return game::ClearRecording::LooksLikeRecording(file); };
  hooks.start = [&replay](engine::Application& a) {
    replay = ReplayState{};  // each of several replays is judged on its own
    engine::Engine& e = a.engine();
    const engine::CommandLine& cl = a.options();
    game::GameManager::SetSaveDirectory(cl.saveDir);  // --save-dir ("" is the per-user folder)
    game::RegisterGameComponents();
    game::RegisterGameScenes(e.scenes());
    game::BackKeyControl::Create();  // Esc and the back key do the screen's back action
    UseTestStageOverride();

    game::StageSceneOptions stage;
    if (!cl.replayFile.empty() && game::ClearRecording::LooksLikeRecording(cl.replayFile)) {
      auto recording = std::make_shared<game::ClearRecording>();
      std::string error;
      if (!game::ClearRecording::Load(cl.replayFile, *recording, error)) {
        std::fprintf(stderr, "leapstone: --replay %s\n", error.c_str());
        return false;
      }
      stage.isTestPlay = true;
      stage.testDungeonID = recording->dungeonID;
      stage.testStageID = recording->stageID;
      replay.active = true;
      replay.lastScriptFrame = recording->clearFrame;
      replay.recording = recording;
      game::ClearTape::RequestPlayback(recording, false);
    } else if (!cl.replayFile.empty()) {
      stage.isTestPlay = true;
      stage.testDungeonID = a.inputScript().stageDungeon.value_or(0);
      stage.testStageID = a.inputScript().stageNumber.value_or(0);
      replay.active = true;
      replay.lastScriptFrame = a.inputScript().LastFrame();
      // The shipped replays were recorded at the normal drag length.
      game::GameManager::Instance().SetAimSensitivityOverride(game::AccessibilityData::kAimNormal);
    } else if (!cl.mapFile.empty()) {
      std::string error;
      if (!UseMapFile(cl.mapFile, error)) {
        std::fprintf(stderr, "leapstone: --map %s\n", error.c_str());
        return false;
      }
      stage.isTestPlay = true;
      stage.testDungeonID = cl.mapDungeon.value_or(0);
      stage.testStageID = 0;
    } else if (cl.stageDungeon && cl.stageNumber) {
      stage.isTestPlay = true;
      stage.testDungeonID = *cl.stageDungeon;
      stage.testStageID = *cl.stageNumber;
    }
    if (stage.isTestPlay && cl.mapFile.empty()) {
      std::string error;
      if (!CheckStageMap(stage.testDungeonID, stage.testStageID, error)) {
        std::fprintf(stderr, "leapstone: %s %s\n", cl.replayFile.empty() ? "--stage" : "--replay", error.c_str());
        return false;
      }
    }
    game::StageSceneBuilder::Register(e.scenes(), stage);
    e.scenes().LoadSceneNow(stage.isTestPlay ? game::Const::SCENE_STAGE_KEY : game::Const::SCENE_INTRO_KEY,
                            engine::LoadMode::Single);
    return true;
  };

  hooks.shouldQuit = [&replay](engine::Application& a) {
    if (!replay.active) return false;
    const long frame = long(a.engine().time().frameCount);
    game::GameManager* gm = game::GameManager::TryInstance();
    if (gm && gm->GetCurrentPlayStatusType() == game::PlayStatusType::Clear) {
      replay.cleared = true;
      std::printf("replay: cleared at frame %ld with %d stones\n", frame, gm->GetCurrentGetStone());
      if (replay.recording) replay.cleared = CheckRecordedEnd(*replay.recording, frame, gm->GetCurrentGetStone());
      std::fflush(stdout);
      return true;
    }
    if (frame >= replay.lastScriptFrame + kReplayGraceFrames) {
      replay.timedOut = true;
      std::printf(
          "replay: not cleared; the script ended at frame %ld and 10 s later (frame %ld) the stage was not cleared\n",
          replay.lastScriptFrame, frame);
      std::fflush(stdout);
      return true;
    }
    return false;
  };
  hooks.exitCode = [&replay](engine::Application&) { return replay.active && !replay.cleared ? 1 : 0; };

  hooks.dumpState = [](nlohmann::ordered_json& j) {
    j["game"] = game::DumpGameState();
    j["records"] = game::DumpRecords();
    if (game::Player* player = engine::Scenes().FindComponent<game::Player>()) j["player"] = player->DumpState();
    if (game::StageScene* stage = engine::Scenes().FindComponent<game::StageScene>()) {
      j["stage"] = stage->DumpState();
      if (game::Stage* s = stage->currentStage.Get()) j["objects"] = s->DumpObjects();
      if (auto* hint = stage->gameObject().GetComponent<game::ReplayHint>()) j["hint"] = hint->DumpState();
    }
  };
  return app.Run(argc, argv, std::move(hooks));
}
