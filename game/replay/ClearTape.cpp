/*
 * Runs between the stage scene, the engine's frame clock and the hero's pointer. While an attempt
 * is played, NextStep opens one entry per frame, OnPointerRead fills in its pointer, and a clear
 * sends the whole to ClearRecording::Keep. With a playback the same two methods answer from the
 * stored entries instead, and while it is watched FramesFor paces them to real time. A request
 * waits in static members until the next scene's Awake takes it, and AttemptStart must run before
 * any frame is recorded or shown. The clear, a broken-off playback and the switch between best and
 * last share watchEnded_, so the scene is left once.
 */
#include "game/replay/ClearTape.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/play/StageScene.h"
#include "game/player/Player.h"
#include "game/scenes/UiBuild.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {

namespace ub = uibuild;

constexpr int kTextReplay = 43;           // "Replay"
constexpr int kTextBest = 47;             // "Best"
constexpr int kTextLast = 48;             // "Last"
constexpr double kWatchEndDelay = 1.5;    // seconds the cleared stage stays on screen
constexpr int kMostFramesPerTurn = 8;     // a slow display never runs away with the watch
constexpr engine::Color kBarColor{0.05f, 0.04f, 0.10f, 0.78f};
constexpr engine::Color kBarText{0.99f, 0.95f, 0.86f, 1};

// A label that shrinks to fit, filled from database text `textID` (none when negative).
engine::ui::Text& FitText(engine::GameObject& go, int size, engine::Color color, engine::ui::TextAnchor anchor,
                          int textID) {
  auto& text = ub::Label(go, "", size, color, anchor);
  text.resizeTextForBestFit = true;
  // The text may shrink to half its size to fit: 38 goes down to 19 at the least.
  text.resizeTextMinSize = size / 2;
  text.resizeTextMaxSize = size;
  // The speed label passes -1, because its text is set by code and a LocalizedText would compete
  // with it.
  if (textID >= 0) go.AddComponent<LocalizedText>().textID = textID;
  return text;
}

// A plate button of the watch bar, `right` canvas units from its right edge, with an empty "label".
engine::ui::Button& BarButton(engine::GameObject& bar, const char* name, float right, float width, const char* plate) {
  engine::GameObject& go = ub::Element(name, bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {right, 0}, {width, 80});
  auto& image = go.AddComponent<engine::ui::Image>();
  image.sprite = engine::Resources::Load<engine::Sprite>(plate);
  image.type = engine::ui::ImageType::Sliced;
  auto& button = go.AddComponent<engine::ui::Button>();
  button.targetGraphic = &image;
  ub::Element("label", go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {-20, -12});
  return button;
}

// The recorded stage's own map, not a test map standing in for it.
bool IsStageOwnMap(int dungeonID, int stageID) {
  // Dungeon 1, stage 4 must resolve to "Prefabs/Dungeon/1/D_1_S_4"; any other path means another
  // map is loaded in the stage's place.
  const std::string d = std::to_string(dungeonID);
  return StageScene::StageLayoutPath(dungeonID, stageID) ==
         "Prefabs/Dungeon/" + d + "/D_" + d + "_S_" + std::to_string(stageID);
}

}  // namespace

void ClearTape::RequestPlayback(std::shared_ptr<const ClearRecording> recording, bool watching,
                                ClearRecording::Kind kind) {
  // The request is static because the tape that will show it does not exist yet; a second request
  // before the next Awake replaces the first.
  pending_ = std::move(recording);
  pendingWatching_ = watching;
  pendingKind_ = kind;
}

const ClearRecording* ClearTape::PendingPlayback() { return pending_.get(); }

void ClearTape::Awake() {
  // Taking the request empties it, so a later stage scene plays normally unless a new one is made.
  playback_ = std::move(pending_);
  pending_.reset();
  watching_ = playback_ && pendingWatching_;
  kind_ = pendingKind_;
  engine::Engine::Get().SetFrameFeed(this);
  PlayerPointerFeed::SetActive(this);
  if (watching_) {
    GameManager::Instance().SetIsWatchingReplay(true);
    watchingTape_ = this;
  }
}

void ClearTape::Start() {
  // Depends on Awake having settled watching_; for ordinary play and a `--replay` run the bar
  // stays hidden.
  if (engine::GameObject* bar = watchBarGo.Get()) bar->SetActive(watching_);
  if (!watching_) return;
  // Watching is not playing: the play-time counter the set-up started stops.
  GameManager::Instance().PlayTimerStop();
  if (StageScene* scene = gameObject().GetComponent<StageScene>())
    if (engine::ui::Button* retry = scene->btnRetry.Get()) retry->gameObject().SetActive(false);
  if (engine::ui::Text* t = speedText.Get()) t->text = std::to_string(speed_) + "x";
  if (auto* label = kindLabelGo.Get())
    if (auto* text = label->GetComponent<LocalizedText>())
      text->SetChangeTextID(kind_ == ClearRecording::Kind::Best ? kTextBest : kTextLast);
}

void ClearTape::OnDestroy() {
  // Each hook is cleared only while it still points here, since the next scene's tape may already
  // have put itself in its place.
  if (engine::Engine* e = engine::Engine::TryGet(); e && e->frameFeed() == this) e->SetFrameFeed(nullptr);
  if (PlayerPointerFeed::Active() == this) PlayerPointerFeed::SetActive(nullptr);
  // The next watch's tape may already have set the flag again.
  if (watchingTape_ == this) {
    watchingTape_ = nullptr;
    // Play after a shown recording aims with the player's own sensitivity again.
    if (GameManager* gm = GameManager::TryInstance()) {
      gm->SetIsWatchingReplay(false);
      gm->SetAimSensitivityOverride(std::nullopt);
    }
  }
}

void ClearTape::AttemptStart(int dungeonID, int stageID) {
  engine::Engine& e = engine::Engine::Get();
  // Counts attempts in this scene. A recording holds exactly one, so a second start during
  // playback means the replayed hero did not reach the clear.
  ++attempts_;
  if (playback_) {
    if (attempts_ > 1) {
      EndWatch("the hero died where the recorded run went on");
      return;
    }
    if (playback_->dungeonID != dungeonID || playback_->stageID != stageID) {
      LOG_WARN("recorded clear of stage %d of dungeon %d not shown: stage %d of dungeon %d is being played",
               playback_->stageID + 1, playback_->dungeonID, stageID + 1, dungeonID);
      playing_ = false;
      return;
    }
    // The attempt starts where the recorded one started.
    e.random().SetState(playback_->rngState);
    // The remainder decides in which frame a physics step falls. With a fixed step of 0.02, say, a
    // frame of 0.01 makes a step when 0.015 was left over but none when it starts from 0, so equal
    // frame lengths alone would not repeat the run.
    e.time().fixedAccumulator = playback_->accumulator;
    // The drags mean what they meant when the run was played.
    GameManager::Instance().SetAimSensitivityOverride(playback_->aimSensitivity);
    // Frame entries are found by their distance from this frame, both here and in a recording.
    startFrame_ = long(e.time().frameCount);
    playing_ = true;
    budget_ = 0;
    return;
  }
  // A retry drops whatever an unfinished attempt had gathered; two attempts never share one
  // recording.
  recording_.reset();
  if (!IsStageOwnMap(dungeonID, stageID)) return;  // a map played in a stage's place is not that stage
  recording_ = std::make_unique<ClearRecording>();
  recording_->dungeonID = dungeonID;
  recording_->stageID = stageID;
  // State and remainder are read at the same point of the attempt where a playback puts them back;
  // moving one without the other would shift the replay.
  recording_->rngState = e.random().State();
  recording_->accumulator = e.time().fixedAccumulator;
  recording_->aimSensitivity = GameManager::Instance().GetAimSensitivity();
  startFrame_ = long(e.time().frameCount);
}

int ClearTape::FramesFor(float realDeltaTime) {
  // A `--replay` run and ordinary play take one frame per turn; only a watch is paced by the real
  // clock.
  if (!playing_ || !watching_) return 1;
  const std::vector<ClearRecording::Frame>& frames = playback_->frames;
  const long next = long(engine::Engine::Get().time().frameCount) - startFrame_;
  // The budget is the recorded time owed to the screen. At 1x with steps of 0.02, a turn of 0.05
  // pays for two frames and carries 0.01 over; at 2x the same turn adds 0.1.
  budget_ += double(realDeltaTime) * speed_;
  int n = 0;
  while (n < kMostFramesPerTurn && next + n < long(frames.size()) && budget_ >= frames[size_t(next + n)].step) {
    budget_ -= frames[size_t(next + n)].step;
    ++n;
  }
  // This is also reached when no entries are left: the one frame still lets NextStep run, which
  // then sees the clear or ends the watch.
  if (n == 0) {
    // Every turn shows a frame; a display faster than the recording shows it a little faster.
    n = 1;
    budget_ = 0;
  }
  return n;
}

float ClearTape::NextStep(float realDeltaTime) {
  GameManager& gm = GameManager::Instance();
  if (playing_) {
    // Called before the frame counter moves on, so in the attempt's own frame this is 0, the entry
    // for its second frame.
    const long next = long(engine::Engine::Get().time().frameCount) - startFrame_;
    // The clear is tested before the entries run out, because a full recording has none after the
    // frame of its clear and would otherwise be reported as ended too early.
    if (gm.GetCurrentPlayStatusType() == PlayStatusType::Clear) {
      playing_ = false;
      if (watching_) StartRoutine(IWatchEnd());
      return realDeltaTime;
    }
    if (next < long(playback_->frames.size())) return playback_->frames[size_t(next)].step;
    playing_ = false;
    EndWatch("the recording ended before the stage was cleared");
    return realDeltaTime;
  }
  if (recording_) {
    const PlayStatusType status = gm.GetCurrentPlayStatusType();
    // Also tested before an entry is added, so the list ends with the frame in which the stage was
    // cleared.
    if (status == PlayStatusType::Clear) {
      FinishRecording();
    } else if (status == PlayStatusType::GameOver) {
      recording_.reset();  // this attempt is over; the retry starts a new one
    } else if (recording_->frames.size() >= kMostFrames) {
      LOG_INFO("the attempt at stage %d has lasted more than half an hour; it is not recorded",
               recording_->stageID + 1);
      recording_.reset();
    } else {
      recording_->frames.push_back({realDeltaTime, std::nullopt});
    }
  }
  return realDeltaTime;
}

PlayerPointer ClearTape::OnPointerRead(const PlayerPointer& live) {
  if (playback_) {
    // Once the playback has stopped the hero reads an empty pointer, not the real one.
    if (!playing_) return {};
    // The counter has moved on by one since NextStep gave out this frame's length, hence the -1:
    // both reach the same entry. In the attempt's first frame the index is -1 and the pointer is
    // empty.
    const long index = long(engine::Engine::Get().time().frameCount) - startFrame_ - 1;
    const auto& frames = playback_->frames;
    if (index >= 0 && index < long(frames.size()) && frames[size_t(index)].pointer) return *frames[size_t(index)].pointer;
    return {};
  }
  // The last entry is the one NextStep added for this very frame. An idle pointer is not stored,
  // which leaves the frame with its length alone.
  if (recording_ && !recording_->frames.empty() && live.Any()) recording_->frames.back().pointer = live;
  return live;
}

void ClearTape::FinishRecording() {
  ClearRecording& r = *recording_;
  // The attempt's first frame has no entry: three entries mean the clear came in frame 4. The
  // seconds below leave that first frame out too.
  r.clearFrame = long(r.frames.size()) + 1;
  r.seconds = 0;
  for (const ClearRecording::Frame& f : r.frames) r.seconds += f.step;
  if (StageScene* scene = gameObject().GetComponent<StageScene>())
    if (Player* hero = scene->player.Get()) r.heroPosition = hero->transform().position().xy();
  r.stones = GameManager::Instance().GetCurrentGetStone();
  ClearRecording::Keep(r);
  engine::Engine::Get().trace().Emit("recording", {{"dungeon", r.dungeonID},
                                                   {"stage", r.stageID},
                                                   {"frame", r.clearFrame},
                                                   {"seconds", r.seconds},
                                                   {"stones", r.stones}});
  // Must come last, since `r` refers to the object released here.
  recording_.reset();
}

void ClearTape::EndWatch(const char* why) {
  playing_ = false;
  if (!playback_) return;
  LOG_WARN("recorded clear of stage %d of dungeon %d: %s; it is not shown further", playback_->stageID + 1,
           playback_->dungeonID, why);
  // A `--replay` run only stops following the recording; leaving the scene is for a watch.
  if (watching_ && !watchEnded_) {
    watchEnded_ = true;
    GameManager::Instance().StageExit();
  }
}

engine::Routine ClearTape::IWatchEnd() {
  co_await engine::Seconds(kWatchEndDelay);
  // Checked again after the wait, because the kind button may have started another scene change
  // meanwhile.
  if (watchEnded_) co_return;
  watchEnded_ = true;
  GameManager::Instance().StageExit();
}

void ClearTape::OnClickSpeed() {
  speed_ = speed_ == 1 ? 2 : 1;
  if (engine::ui::Text* t = speedText.Get()) t->text = std::to_string(speed_) + "x";
  engine::Engine::Get().trace().Emit("replay.speed", {{"speed", speed_}});
}

void ClearTape::OnClickKind() {
  if (!playback_ || watchEnded_) return;
  const ClearRecording::Kind other =
      kind_ == ClearRecording::Kind::Best ? ClearRecording::Kind::Last : ClearRecording::Kind::Best;
  std::optional<ClearRecording> r = ClearRecording::Stored(playback_->dungeonID, playback_->stageID, other);
  GameManager& gm = GameManager::Instance();
  // Both tests come before the request is made. If the other clear is missing or a scene change is
  // under way, this watch goes on and no request is left behind for a later scene.
  if (!r || gm.GetIsChangeLock()) return;
  engine::Engine::Get().trace().Emit("replay.kind", {{"kind", other == ClearRecording::Kind::Best ? "best" : "last"}});
  watchEnded_ = true;
  RequestPlayback(std::make_shared<const ClearRecording>(std::move(*r)), true, other);
  gm.SetChangeScene(Const::SCENE_STAGE_KEY);
}

void ClearTape::BuildWatchBar(engine::GameObject& group, ClearTape& tape) {
  engine::GameObject& bar =
      ub::Element("watch_bar", group, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {600, 104});
  ub::Fill(bar, kBarColor, true);
  FitText(ub::Element("label", bar, {0, 0}, {0, 1}, {0, 0.5f}, {24, 0}, {210, -16}), 38, kBarText,
          engine::ui::TextAnchor::MiddleLeft, kTextReplay);

  // The listeners test this reference before using the bare pointer, so a press after the tape is
  // gone does not reach it.
  engine::Ref<engine::Component> alive(&tape);
  ClearTape* self = &tape;
  // This button covers 16 to 156 units from the bar's right edge; the next one starts at 168,
  // which leaves a gap of 12.
  engine::ui::Button& speed = BarButton(bar, "btn_speed", -16, 140, "Sprites/UI/button_secondary_normal");
  tape.speedText = &FitText(speed.gameObject().transform().Find("label")->gameObject(), 36, engine::Color::White(),
                            engine::ui::TextAnchor::MiddleCenter, -1);
  speed.onClick.AddListener([alive, self] {
    if (alive) self->OnClickSpeed();
  });
  tape.btnSpeed = &speed;

  // Best or last: which kept clear is shown; pressed, the other one.
  engine::ui::Button& kind = BarButton(bar, "btn_kind", -168, 180, "Sprites/UI/button_normal");
  engine::GameObject& kindLabel = kind.gameObject().transform().Find("label")->gameObject();
  // Best is only the starting text; Start changes it to the kind being watched.
  FitText(kindLabel, 32, engine::Color::White(), engine::ui::TextAnchor::MiddleCenter, kTextBest);
  kind.onClick.AddListener([alive, self] {
    if (alive) self->OnClickKind();
  });
  tape.btnKind = &kind;
  tape.kindLabelGo = &kindLabel;
  tape.watchBarGo = &bar;
  bar.SetActive(false);
}

}  // namespace game
