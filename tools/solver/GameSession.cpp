/*
 * Runs the real game without window or sound, so that a search can replay touch input frame by
 * frame and read the outcome. Boot prepares what the whole process shares, and must succeed before
 * Open builds an engine and loads a stage. Step then feeds the events that are due and advances
 * one frame, and the query methods read the live scene through the engine's global scene access.
 * Sessions must be destroyed before Shutdown drops the render device they were built on.
 */
#include "tools/solver/GameSession.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistration.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StageSceneBuilder.h"
#include "game/stage/CommonScript.h"
#include "game/stage/DungeonEventSwitch.h"
#include "game/stage/MagicStone.h"
#include "game/stage/Stage.h"

namespace solver {

namespace {

// The game binary seeds the engine's random source with 1 unless --seed says otherwise.
constexpr uint64_t kReplaySeed = 1;

// Shared by the sessions of this process: Boot creates it, Open hands it to the render system by
// reference, and Shutdown releases it.
std::unique_ptr<engine::RenderDevice> gDevice;

// Takes the render system's place in the frame (the interface attaches its
// overlay to it as it would) but draws nothing.
class SilentRenderSystem : public engine::RenderSystem {
 public:
  explicit SilentRenderSystem(engine::RenderDevice& device) : engine::RenderSystem(device) {}
  void Render() override {}
};

game::Player* FindPlayer() { return engine::Scenes().FindComponent<game::Player>(); }

}  // namespace

bool GameSession::Boot(const std::string& saveDir, std::string& error) { return Boot(saveDir, 720, 1280, error); }

bool GameSession::Boot(const std::string& saveDir, int width, int height, std::string& error) {
  // Both drivers are chosen before SDL_Init, which reads the video choice; the final 1 overrides a
  // value already set in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL would turn SIGINT and SIGTERM into a quit event that nothing here
  // reads, so a search could not be stopped but with SIGKILL (its workers
  // left running): keep the signals' own meaning.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("SDL cannot start: ") + SDL_GetError();
    return false;
  }
  gDevice = std::make_unique<engine::RenderDevice>();
  engine::RenderDevice::Options ro;
  ro.headless = true;
  ro.deferPictures = true;
  ro.width = width;
  ro.height = height;
  if (!gDevice->Open(ro)) {
    error = "the headless render device cannot be opened";
    return false;
  }
  std::string settings = engine::Resources::Resolve("ProjectSettings/Layers", {".json"});
  // A layer file that cannot be resolved is skipped and does not make Boot fail.
  if (!settings.empty()) engine::Layers::Load(settings);
  engine::RegisterRenderLoaders();
  engine::RegisterEngineComponents();
  engine::RegisterPhysicsComponents();
  game::RegisterGameComponents();
  game::GameManager::SetSaveDirectory(saveDir);
  // The search forks copies of this process, and a fork copies no thread: a
  // save store's background writer caught holding its lock at the fork left
  // the copy waiting on that lock for ever (a search stood still at one
  // depth). Saves here are written on the calling thread instead.
  engine::PreferenceStore::SetWriteOnCallingThreadForTest(true);
  return true;
}

// Cached resources are cleared while the device still exists. SDL_WasInit(0) returns the mask of
// running subsystems, so SDL_Quit is skipped when SDL never started.
void GameSession::Shutdown() {
  engine::Resources::Clear();
  gDevice.reset();
  if (SDL_WasInit(0)) SDL_Quit();
}

GameSession::GameSession() = default;

// Unloads the scenes and flushes the pending destroys while the engine and its systems are still
// alive, and only then frees the engine. A session that was never opened has nothing to unload.
GameSession::~GameSession() {
  if (engine_) {
    engine_->scenes().UnloadAll();
    engine_->FlushDestroys();
    engine_.reset();
  }
}

// Starts a replay from the beginning with a fresh engine. The events must be sorted by frame,
// because Step reads them in list order. The result tells whether the loaded stage contains a
// player.
bool GameSession::Open(int dungeon, int stage, std::vector<engine::InputEvent> events) {
  events_ = std::move(events);
  next_ = 0;
  engine_ = std::make_unique<engine::Engine>();
  engine::Engine& e = *engine_;
  // Seeded before any scene loads, so random draws made during loading repeat from run to run as
  // well.
  e.random().Seed(kReplaySeed);
  // The systems in the order the application adds them.
  e.AddSystem(std::make_unique<engine::PhysicsSystem>());
  e.AddSystem(std::make_unique<SilentRenderSystem>(*gDevice));
  e.AddSystem(std::make_unique<engine::ui::UiSystem>());
  engine::AudioSystem::Options audio;
  audio.headless = true;
  e.AddSystem(std::make_unique<engine::AudioSystem>(audio));
  engine::Platform::Options po;
  po.headless = true;
  engine::Platform::Install(e, po);

  game::RegisterGameScenes(e.scenes());
  game::StageSceneOptions options;
  options.isTestPlay = true;
  options.testDungeonID = dungeon;
  options.testStageID = stage;
  game::StageSceneBuilder::Register(e.scenes(), options);
  e.scenes().LoadSceneNow(game::Const::SCENE_STAGE_KEY, engine::LoadMode::Single);
  return FindPlayer() != nullptr;
}

// Appended events should not have earlier frames than those already queued: Step stops at the
// first event that lies ahead, and anything behind it waits. An event whose frame has already
// passed is fed on the next step.
void GameSession::AddEvents(const std::vector<engine::InputEvent>& events) {
  events_.insert(events_.end(), events.begin(), events.end());
}

void GameSession::Step() {
  engine::Engine& e = *engine_;
  // Events are stamped with the frame about to run: with frameCount at 41, this step feeds those
  // marked 42 or lower.
  const long frame = long(e.time().frameCount) + 1;
  engine::Input& in = e.input();
  in.BeginFrame();
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const engine::InputEvent& ev = events_[next_++];
    switch (ev.kind) {
      case engine::InputEvent::Kind::Down:
        in.FeedDown(ev.position);
        break;
      case engine::InputEvent::Kind::Move:
        in.FeedMove(ev.position);
        break;
      case engine::InputEvent::Kind::Up:
        in.FeedUp(ev.position);
        break;
      default:
        break;  // the solver never clicks, presses keys or touches the window
    }
  }
  in.SetCaptured(engine::Platform::IsInstalled() && engine::Platform::IsOverlayShowing());
  // The delta is a constant, not measured time, so a replay does not depend on the speed of the
  // machine.
  e.Frame(engine::Time::kFixedDeltaTime);
}

// Returns with the given frame already run. A frame that has been reached or passed does nothing,
// since a session cannot step backwards.
void GameSession::RunTo(long frame) {
  while (this->frame() < frame) Step();
}

long GameSession::frame() const { return long(engine_->time().frameCount); }

// Without a player the view keeps its default values, so callers should check exists before using
// the rest. The velocity also stays at its default when the player has no rigid body.
HeroView GameSession::Hero() const {
  HeroView h;
  game::Player* p = FindPlayer();
  if (!p) return h;
  h.exists = true;
  h.position = p->transform().position().xy();
  if (auto* rb = p->playerRig.Get()) h.velocity = rb->velocity();
  h.isGround = p->isGround;
  h.isFall = p->isFall;
  h.isJumping = p->isJumping;
  h.isWallHold = p->isSideWallHiting;
  h.isPlayReady = p->isPlayReady;
  h.isTutorialOpened = p->isTutorialOpened;
  engine::Transform* parent = p->transform().parent();
  engine::Transform* home = p->defaultParentTr.Get();
  // Being carried means hanging under a parent other than the usual one. If no usual parent is
  // known, any parent counts.
  h.isCarried = parent && (!home || parent != home);
  if (h.isCarried) {
    uint32_t f = 2166136261u;
    for (char c : parent->gameObject().name()) f = (f ^ uint8_t(c)) * 16777619u;
    // The carrier is an FNV-1a hash of the parent's name, so objects with equal names look the
    // same. Setting the lowest bit keeps it from ever being 0.
    h.carrier = f | 1u;
  }
  return h;
}

// Retry counts as a lost game, and a missing manager as a game still in progress.
Outcome GameSession::Status() const {
  game::GameManager* gm = game::GameManager::TryInstance();
  if (!gm) return Outcome::Playing;
  switch (gm->GetCurrentPlayStatusType()) {
    case game::PlayStatusType::Clear:
      return Outcome::Clear;
    case game::PlayStatusType::GameOver:
    case game::PlayStatusType::Retry:
      return Outcome::GameOver;
    default:
      return Outcome::Playing;
  }
}

int GameSession::Stones() const {
  game::GameManager* gm = game::GameManager::TryInstance();
  return gm ? gm->GetCurrentGetStone() : 0;
}

namespace {
game::Stage* FindStage() {
  game::Stage* found = nullptr;
  engine::Scenes().ForEachRoot([&](engine::GameObject& root) {
    // Returning from the lambda ends only the visit to this root, so the test on found makes the
    // remaining roots pass without a search.
    if (found || root.IsDestroyed()) return;
    for (game::Stage* s : root.GetComponentsInChildren<game::Stage>(true))
      if (!s->IsDestroyed()) {
        found = s;
        return;
      }
  });
  return found;
}

void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

// Hashes a transform and then its children, depth first in child order. The player is left out
// together with everything below it, so the result describes the world and not the hero. Inactive
// objects are still mixed in, with their flag, so switching one off changes the hash.
void MixTree(uint64_t& h, const engine::Transform& t) {
  if (t.gameObject().GetComponent<game::Player>()) return;
  const engine::Vec3 p = t.position();
  const float r = t.rotation();
  const engine::Vec3 sc = t.localScale();
  const bool active = t.gameObject().activeSelf();
  Mix(h, &p, sizeof p);
  Mix(h, &r, sizeof r);
  Mix(h, &sc, sizeof sc);
  Mix(h, &active, sizeof active);
  for (int i = 0; i < t.childCount(); ++i) MixTree(h, t.GetChild(i));
}

std::vector<game::MagicStone*> StonesInScenes() { return engine::Scenes().FindComponents<game::MagicStone>(); }
}  // namespace

// Bit i stands for the i-th stone in search order: with stones 0 and 2 hit, the mask is 5. Stones
// beyond the first 32 are left out.
unsigned GameSession::StoneMask() const {
  unsigned mask = 0;
  auto stones = StonesInScenes();
  for (size_t i = 0; i < stones.size() && i < 32; ++i)
    if (stones[i]->isHit) mask |= 1u << i;
  return mask;
}

// Bits follow the search order as in StoneMask, so two masks can be compared only while the same
// switches are found in the same order.
unsigned GameSession::SwitchMask() const {
  unsigned mask = 0;
  auto switches = engine::Scenes().FindComponents<game::DungeonEventSwitch>();
  for (size_t i = 0; i < switches.size() && i < 32; ++i)
    if (switches[i]->isPush) mask |= 1u << i;
  return mask;
}

// Not limited to 32, unlike the mask.
int GameSession::StoneCount() const { return int(StonesInScenes().size()); }

// Without a stage this is the bare starting value, so all such states compare equal.
uint64_t GameSession::WorldSignature() const {
  uint64_t h = 1469598103934665603ull;
  if (game::Stage* stage = FindStage()) MixTree(h, stage->transform());
  return h;
}

// Without a stage the outputs are left untouched; with an empty rectangle they are written, but
// the result is still false.
bool GameSession::StageRect(engine::Vec2& corner, engine::Vec2& size) const {
  game::Stage* stage = FindStage();
  if (!stage) return false;
  corner = stage->GetRectPoint();
  size = stage->GetRectSize();
  return size.x > 0 && size.y > 0;
}

// Changes the scene for the picture and does not restore it: the interface and the other cameras
// stay off and the main camera stays moved. Take it when the session is no longer needed for play.
bool GameSession::SaveOverview(const std::string& png, const std::vector<engine::Vec2>& trail,
                               const std::vector<engine::Vec2>& marks) {
  engine::Vec2 corner, size;
  engine::Camera* camera = engine::Camera::main();
  auto* render = engine_->GetSystem<engine::RenderSystem>();
  if (!StageRect(corner, size) || !camera || !render) return false;
  // The interface and the minimap stay out of the picture.
  engine::Scenes().ForEachRoot([&](engine::GameObject& root) {
    // The canvas may sit below a root or be a root itself, so both cases are handled.
    if (engine::Transform* canvas = root.transform().Find("StageUICanvas")) canvas->gameObject().SetActive(false);
    if (root.name() == "StageUICanvas") root.SetActive(false);
  });
  for (engine::Camera* c : engine::Camera::allCameras())
    if (c != camera) c->gameObject().SetActive(false);
  const engine::Vec2 centre = corner + size * 0.5f;
  camera->transform().SetPosition({centre.x, centre.y, camera->transform().position().z});
  // This is half the visible height: a stage 20 units high needs 10. The visible width follows
  // from the picture's aspect ratio.
  camera->orthographicSize = size.y * 0.5f;
  // Render() does nothing in this session, so the drawing is requested directly.
  render->Draw();
  engine::RenderDevice& device = render->device();
  // The centre is converted from world to screen, but half is in pixels, so dots keep their size
  // whatever the stage's scale: 1.5 gives a square 3 pixels wide.
  auto dot = [&](engine::Vec2 world, float half, engine::Color color) {
    const engine::Vec2 c = camera->WorldToScreenPoint(world);
    device.FillRect({c.x - half, c.y - half, half * 2, half * 2}, color);
  };
  for (const engine::Vec2& p : trail) dot(p + engine::Vec2{0, 0.5f}, 1.5f, engine::Color{1, 0.9f, 0.3f, 0.85f});
  // Drawn after the trail so that the larger marks stay visible on top, and before the screenshot
  // so that they are in it.
  for (const engine::Vec2& p : marks) dot(p + engine::Vec2{0, 0.5f}, 4.f, engine::Color{1, 0.35f, 0.2f, 1});
  return device.SaveScreenshot(png);
}

bool GameSession::OverInterface(engine::Vec2 window) const { return game::CommonScript::IsOverUIElement(window); }

// Tells whether a press at this window point would land on the interface or near a tutorial sign.
// The margin is a radius in world units, since it is applied around the converted point. Without a
// main camera only the interface test decides.
bool GameSession::PressBlocked(engine::Vec2 window, float margin) const {
  if (OverInterface(window)) return true;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vec2 world = camera->ScreenToWorldPoint(window);
  for (engine::Collider2D* hit : engine::Physics2D::OverlapCircleAll(world, margin))
    if (hit && hit->gameObject().CompareTag("TutorialSign")) return true;
  return false;
}

}  // namespace solver
