/*
 * Offers help after repeated deaths by drawing a stored run's next jump over the stage. Update
 * follows the game manager: a change of stage loads that stage's jumps, and a change of play
 * status counts deaths or starts the jumps over. While the player has the hint switched on and it
 * is offered, ShowGhost picks the jump that fits where the hero stands and draws its arc and touch
 * marker, or a note when none fits; otherwise HideGhost clears all of it. Build makes the hidden
 * objects and must fill the references these methods use.
 */
#include "game/replay/ReplayHint.h"

#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/play/StageScene.h"
#include "game/player/Player.h"
#include "game/replay/ClearTape.h"
#include "game/scenes/UiBuild.h"
#include "game/services/LocalizedManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

namespace ub = uibuild;
using engine::Vec2;

constexpr int kTextHintTitle = 44;
constexpr int kTextHintIntro = 45;
constexpr int kTextHintFromStart = 46;
// The ghost is the guide's own look, faint.
constexpr engine::Color kGhostArc{0.72f, 0.93f, 1.f, 0.55f};
constexpr engine::Color kGhostMarker{0.72f, 0.93f, 1.f, 0.5f};
constexpr engine::Color kNoteText{0.24f, 0.15f, 0.10f, 1};  // ink on the cream note

bool ReadVec(const nlohmann::json& j, const char* x, const char* y, Vec2& out) {
  auto ix = j.find(x), iy = j.find(y);
  if (ix == j.end() || iy == j.end() || !ix->is_number() || !iy->is_number()) return false;
  out = {ix->get<float>(), iy->get<float>()};
  // A number too large for a float, such as 1e300, is refused here, so no infinite position
  // reaches the arc. `out` has been written by then, and callers must go by the result.
  return std::isfinite(out.x) && std::isfinite(out.y);
}

engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
  engine::GameObject* found = nullptr;
  root.ForEachInTree([&](engine::GameObject& go) {
    // The walk visits the whole tree; the test on `found` keeps the first match.
    if (!found && go.name() == name) found = &go;
  });
  return found;
}

}  // namespace

std::vector<ReplayHint::Jump> ReplayHint::ParseHint(const std::string& text, int& skipped) {
  std::vector<Jump> jumps;
  skipped = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Counting "\r" as blank keeps an empty line with a Windows line end from being taken for a
    // bad jump. Blank lines and '#' lines are not counted as skipped.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // With exceptions off, a malformed line gives a discarded value, which is not an object. That
    // test has to stay first below, because value() throws on anything but an object.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    Jump jump;
    const bool ok = j.is_object() && j.value("ev", "") == "jump" && ReadVec(j, "x", "y", jump.from) &&
                    ReadVec(j, "vx", "vy", jump.velocity) && ReadVec(j, "pressX", "pressY", jump.press) &&
                    ReadVec(j, "dragX", "dragY", jump.drag) && j.contains("angle") && j["angle"].is_number();
    if (!ok) {
      ++skipped;
      continue;
    }
    jump.angle = j["angle"].get<float>();
    jumps.push_back(jump);
  }
  return jumps;
}

std::vector<ReplayHint::Jump> ReplayHint::HintFor(int dungeonID, int stageID) {
  const std::string d = std::to_string(dungeonID);
  const std::string path = "Hints/D_" + d + "_S_" + std::to_string(stageID);
  // Asking first keeps a stage without a hint down to a debug line. The path counts stages from 0
  // and the log from 1: "S_2" is reported as stage 3.
  if (!engine::Resources::Exists<engine::TextAsset>(path)) {
    LOG_DEBUG("stage %d of dungeon %d has no hint ('%s')", stageID + 1, dungeonID, path.c_str());
    return {};
  }
  auto text = engine::Resources::Load<engine::TextAsset>(path);
  int skipped = 0;
  std::vector<Jump> jumps = text ? ParseHint(text->text, skipped) : std::vector<Jump>{};
  if (skipped > 0) LOG_WARN("hint '%s': %d lines are not jumps and are left out", path.c_str(), skipped);
  return jumps;
}

// Prefers the first fitting jump after `taken`, else the earliest fitting one, so a hero back on
// an old spot is led on and not in circles. With jumps from A, B and A, a hero at A gets 0 when
// nothing is taken, 2 after jump 0, and 0 again after jump 2. Where no jump starts within the
// tolerance the result is -1.
int ReplayHint::NextJumpFrom(const std::vector<Jump>& jumps, Vec2 at, int taken) {
  int first = -1;
  for (size_t i = 0; i < jumps.size(); ++i) {
    if (Vec2::Distance(jumps[i].from, at) > kStandTolerance) continue;
    if (int(i) > taken) return int(i);
    if (first < 0) first = int(i);
  }
  return first;
}

void ReplayHint::Build(engine::Scene& scene, engine::GameObject& group, engine::GameObject& canvas,
                       ReplayHint& hint) {
  // The button, left of retry.
  engine::GameObject& button = ub::Element("btn_hint", group, {1, 1}, {1, 1}, {1, 1}, {-136, -24}, {96, 96});
  auto& icon = button.AddComponent<engine::ui::Image>();
  icon.sprite = engine::Resources::Load<engine::Sprite>("Sprites/UI/icon_hint");
  icon.preserveAspect = true;
  auto& b = button.AddComponent<engine::ui::Button>();
  b.targetGraphic = &icon;
  engine::Ref<engine::Component> alive(&hint);
  ReplayHint* self = &hint;
  b.onClick.AddListener([alive, self] {
    if (alive) self->OnClickHint();
  });
  hint.btnHint = &b;
  // Hidden until Update finds the hint offered.
  button.SetActive(false);

  // The note for a hero standing where the replay never stood.
  engine::GameObject& note = ub::Element("hint_note", group, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -252}, {560, 72});
  auto& plate = note.AddComponent<engine::ui::Image>();
  plate.sprite = engine::Resources::Load<engine::Sprite>("Sprites/UI/toast_bg");
  plate.type = engine::ui::ImageType::Sliced;
  engine::GameObject& label = ub::Element("label", note, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, -8});
  auto& text = ub::Label(label, "", 28, kNoteText, engine::ui::TextAnchor::MiddleCenter);
  text.resizeTextForBestFit = true;
  text.resizeTextMinSize = 14;
  text.resizeTextMaxSize = 28;
  label.AddComponent<LocalizedText>().textID = kTextHintFromStart;
  hint.noteGo = &note;
  note.SetActive(false);

  // The ghost touch marker: the player's marker, faint, under names of its own
  // (the hero looks its own marker up by name).
  if (engine::GameObject* marker = engine::Template::Instantiate("TouchMarker", &canvas.transform())) {
    marker->SetName("HintTouchMarker");
    for (const char* part : {"touch_ring", "touch_knob", "touch_bar"}) {
      engine::GameObject* go = FindNamed(*marker, part);
      if (!go) continue;
      // Skips the six characters of "touch_": "touch_ring" becomes "hint_ring".
      go->SetName(std::string("hint_") + (part + 6));
      if (auto* img = go->GetComponent<engine::ui::Image>()) {
        img->color = kGhostMarker;
        // The ghost lies over the screen and must not catch presses meant for what is under it.
        img->raycastTarget = false;
      }
      auto* rt = go->GetComponent<engine::ui::RectTransform>();
      if (std::string(part) == "touch_ring") hint.ghostRingRt = rt;
      if (std::string(part) == "touch_knob") hint.ghostKnobRt = rt;
      if (std::string(part) == "touch_bar") hint.ghostBarRt = rt;
    }
  }

  // The ghost arc, drawn like the guide arc.
  engine::GameObject& arc = engine::GameObject::CreateIn(scene, "HintGhostArc");
  auto& line = arc.AddComponent<engine::LineRenderer>();
  // The points come from the hero's place in the world, so the line belongs to the scene and not
  // to the canvas.
  line.useWorldSpace = true;
  line.width = 0.2f;
  line.color = kGhostArc;
  line.sprite = engine::Resources::Load<engine::Sprite>("Sprites/UI/guide_dot");
  line.textureMode = engine::LineTextureMode::Tile;
  line.tileLength = 0.3f;
  line.SetSortingLayerName("Effect");
  line.sortingOrder = 4;
  line.SetEnabled(false);
  hint.ghostLine = &line;
}

void ReplayHint::NewStage(int dungeonID, int stageID) {
  dungeonID_ = dungeonID;
  stageID_ = stageID;
  // Deaths count per stage: changing stage starts at 0 and switches the hint off, even if the old
  // stage had it on.
  deathsInRow_ = 0;
  isShown_ = false;
  takenJump_ = -1;
  jumps_ = HintFor(dungeonID, stageID);
}

bool ReplayHint::IsOffered() const {
  // A stage without stored jumps never offers the hint, however often the hero dies.
  if (jumps_.empty() || deathsInRow_ < kDeathsForHint) return false;
  const ClearTape* tape = gameObject().GetComponent<ClearTape>();
  // During a playback the recording drives the hero, so there is no one to help.
  return !(tape && tape->IsPlayingBack());
}

void ReplayHint::Update() {
  GameManager& gm = GameManager::Instance();
  // The ids are compared every frame, but the hint file is read only when one of them changes.
  if (gm.GetCurrentDungeonID() != dungeonID_ || gm.GetCurrentStageID() != stageID_)
    NewStage(gm.GetCurrentDungeonID(), gm.GetCurrentStageID());
  const PlayStatusType status = gm.GetCurrentPlayStatusType();
  // Acting on the change and not on the status counts one death once, though GameOver lasts many
  // frames. A retry keeps the count; a clear ends it.
  if (status != lastStatus_) {
    if (status == PlayStatusType::GameOver) ++deathsInRow_;
    if (status == PlayStatusType::Clear) {
      deathsInRow_ = 0;
      isShown_ = false;
    }
    if (status == PlayStatusType::Play) takenJump_ = -1;  // a new attempt
    lastStatus_ = status;
  }
  if (engine::ui::Button* b = btnHint.Get())
    if (b->gameObject().activeSelf() != IsOffered()) b->gameObject().SetActive(IsOffered());
  if (isShown_ && IsOffered())
    ShowGhost();
  else
    HideGhost();
}

void ReplayHint::ShowGhost() {
  StageScene* scene = gameObject().GetComponent<StageScene>();
  Player* hero = scene ? scene->player.Get() : nullptr;
  const bool standing = hero && hero->GetIsGround() &&
                        GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play;
  if (!standing) {
    // Taken off: the jump drawn is the one taken.
    if (wasGround_ && shownJump_ >= 0) takenJump_ = shownJump_;
    wasGround_ = false;
    HideGhost();
    return;
  }
  wasGround_ = true;
  const Vec2 at = hero->transform().position().xy();
  // Searched anew each frame, so the ghost follows a hero who moves along the ground to another
  // jump's start.
  const int next = NextJumpFrom(jumps_, at, takenJump_);
  noteShown_ = next < 0;
  if (engine::GameObject* note = noteGo.Get(); note && note->activeSelf() != noteShown_) note->SetActive(noteShown_);
  shownJump_ = next;
  if (next < 0) {
    // No jump fits, so the arc and marker of an earlier spot must go; the note takes their place.
    if (auto* line = ghostLine.Get()) line->SetEnabled(false);
    if (auto* ring = ghostRingRt.Get()) ring->gameObject().SetActive(false);
    arc_.clear();
    return;
  }
  const Jump& jump = jumps_[size_t(next)];
  // The arc starts at the hero's real place with the recorded velocity. That place may be off the
  // recorded one by up to kStandTolerance, so the arc can land slightly off as well.
  arc_ = Player::GuidePoints(at, jump.velocity);
  if (auto* line = ghostLine.Get()) {
    line->SetPositions(arc_);
    line->SetEnabled(true);
  }
  if (auto* ring = ghostRingRt.Get()) {
    Player::PlaceTouchMarker(*ring, ghostKnobRt.Get(), ghostBarRt.Get(), hero->ratioX, jump.press, jump.drag,
                             jump.angle);
    if (!ring->gameObject().activeSelf()) ring->gameObject().SetActive(true);
  }
}

void ReplayHint::HideGhost() {
  // takenJump_ is left alone: the ghost hides during each flight, and after landing the search has
  // to go on from the jump taken.
  shownJump_ = -1;
  noteShown_ = false;
  arc_.clear();
  // Update calls this every frame the ghost is off, so each object is touched only if it is still
  // showing.
  if (auto* line = ghostLine.Get(); line && line->enabled()) line->SetEnabled(false);
  if (auto* ring = ghostRingRt.Get(); ring && ring->gameObject().activeSelf()) ring->gameObject().SetActive(false);
  if (engine::GameObject* note = noteGo.Get(); note && note->activeSelf()) note->SetActive(false);
}

void ReplayHint::OnClickHint() {
  SoundManager::Instance().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK);
  isShown_ = !isShown_;
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit("hint", {{"shown", isShown_}});
  // Switching the hint off ends here; the introduction belongs to switching it on.
  if (!isShown_) return;
  GameManager& gm = GameManager::Instance();
  engine::PreferenceStore& store = gm.Store();
  if (store.HasKey(kIntroSeenKey)) return;
  // The mark is set before the popup opens, so the introduction comes up once per save and not at
  // every press.
  store.SetString(kIntroSeenKey, "true");
  store.SaveInBackground(kIntroSeenKey);
  LocalizedManager& lm = LocalizedManager::Instance();
  const engine::Language lang = lm.GetSystemLanguage();
  gm.StartModalPopup(lm.GetLocalizedTextData(kTextHintTitle, lang), lm.GetLocalizedTextData(kTextHintIntro, lang),
                     nullptr);
}

nlohmann::ordered_json ReplayHint::DumpState() const {
  nlohmann::ordered_json j;
  j["jumps"] = jumps_.size();
  j["deathsInRow"] = deathsInRow_;
  // "shown" is the player's switch alone; the ghost is drawn only while "offered" holds too.
  j["offered"] = IsOffered();
  j["shown"] = isShown_;
  // An index into the stage's jumps, -1 while none is drawn.
  j["jump"] = shownJump_;
  j["note"] = noteShown_;
  nlohmann::ordered_json arc = nlohmann::ordered_json::array();
  // Each point becomes an [x, y] pair; the array is empty while no arc is drawn.
  for (const Vec2& p : arc_) arc.push_back({p.x, p.y});
  j["arc"] = arc;
  return j;
}

}  // namespace game
