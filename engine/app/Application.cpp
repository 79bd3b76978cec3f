#include "engine/app/Application.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/app/DataPaths.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// A headless run with no frame count and no script stops after this many
// frames, so nothing can hang a test run.
constexpr int kHeadlessDefaultFrames = 3600;
}  // namespace

Application::Application() = default;
Application::~Application() { Shutdown(); }

int Application::Run(int argc, char** argv, AppHooks hooks) {
  hooks_ = std::move(hooks);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!ParseCommandLine(args, options_, error)) {
    std::fprintf(stderr, "leapstone: %s\n", error.c_str());
    return 2;
  }
  SetLogVerbosity(options_.verbose ? LogVerbosity::Verbose : options_.quiet ? LogVerbosity::Quiet : LogVerbosity::Normal);
  std::string scriptFile = !options_.replayFile.empty() ? options_.replayFile : options_.inputFile;
  if (!options_.replayFile.empty() && !options_.inputFile.empty()) {
    std::fprintf(stderr, "leapstone: --replay and --input cannot be used together\n");
    return 2;
  }
  if (!scriptFile.empty()) {
    if (!script_.Load(scriptFile, error)) {
      std::fprintf(stderr, "leapstone: %s\n", error.c_str());
      return 2;
    }
    hasScript_ = true;
    if (!options_.replayFile.empty() && !script_.stageDungeon) {
      std::fprintf(stderr, "leapstone: replay '%s' has no 'stage D S' header line\n", scriptFile.c_str());
      return 2;
    }
  }
  if (hooks_.checkOptions && !hooks_.checkOptions(*this, error)) {
    std::fprintf(stderr, "leapstone: %s\n", error.c_str());
    return 2;
  }
  if (!Init()) {
    ReportFatalError();
    return 1;
  }
  if (hooks_.start && !hooks_.start(*this)) {
    ReportFatalError();
    WriteOutputs();
    return 1;
  }

  int frameLimit = options_.frames;
  if (frameLimit < 0 && options_.headless && options_.replayFile.empty())
    frameLimit = hasScript_ ? int(script_.LastFrame()) + 60 : kHeadlessDefaultFrames;

  // Headless, only the frames someone reads are drawn: the screenshot's (the
  // last frame). The simulation never depends on what was drawn.
  RenderSystem* render = engine_->GetSystem<RenderSystem>();
  const bool drawEvery = !options_.headless || options_.renderAll;
  const bool wantsShot = !options_.screenshot.empty();
  long lastDrawn = -1;

  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  int exitStatus = 0;
  while (!quit_) {
    long frame = long(engine_->time().frameCount) + 1;
    if (frameLimit >= 0 && frame > frameLimit) break;
    engine_->input().BeginFrame();
    if (!options_.headless && !PumpEvents()) break;
    if (options_.headless && QuitRequested()) break;  // SIGTERM, SIGINT: end as a normal run does
    if (hasScript_ && !script_.Apply(frame, engine_->input(), locator_, error)) {
      LOG_ERROR("%s", error.c_str());
      exitStatus = 1;
      break;
    }
    // A full-screen video takes the pointer from the game while it plays.
    engine_->input().SetCaptured(Platform::IsInstalled() && Platform::IsOverlayShowing());
    float dt = Time::kFixedDeltaTime;
    if (!options_.headless) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = float(double(now - last) / freq);
      last = now;
      if (dt > 0.1f) dt = 0.1f;  // a stall (window drag) must not teleport the hero
    }
    const bool draw = drawEvery || (wantsShot && frame == frameLimit);
    if (render) render->SetDrawing(draw);
    engine_->Frame(dt);
    if (draw) {
      device_->Present();
      lastDrawn = frame;
    }
    if (hooks_.shouldQuit && hooks_.shouldQuit(*this)) break;
  }
  // A run that ended on its own (a replay's verdict, a quit) had its last
  // frame undrawn: draw the state it ended in for the screenshot.
  if (wantsShot && render && lastDrawn != long(engine_->time().frameCount)) {
    render->Draw();
    device_->Present();
  }
  if (forcedExit_ >= 0) exitStatus = forcedExit_;
  else if (exitStatus == 0 && hooks_.exitCode) exitStatus = hooks_.exitCode(*this);
  if (!WriteOutputs() && exitStatus == 0) exitStatus = 1;
  return exitStatus;
}

bool Application::Init() {
  if (options_.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers only
  if (!UseDataRoots()) return false;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    LOG_ERROR("SDL cannot start: %s", SDL_GetError());
    return false;
  }
  engine_ = std::make_unique<Engine>();
  engine_->random().Seed(options_.seed);
  if (!options_.trace.empty() && !engine_->trace().Open(options_.trace)) return false;

  device_ = std::make_unique<RenderDevice>();
  RenderDevice::Options ro;
  ro.headless = options_.headless;
  ro.width = options_.width;
  ro.height = options_.height;
  if (!device_->Open(ro)) return false;
  InstallEngineSystems(*this);
  return true;
}

bool Application::UseDataRoots() {
  std::string executableDir;
  if (char* base = SDL_GetBasePath()) {
    executableDir = base;
    SDL_free(base);
  }
  std::vector<std::string> roots = FindDataRoots(executableDir, SDL_getenv(kDataDirVariable), BuildTreeDataRoots());
  if (roots.empty()) {
    LOG_ERROR("the game's data is missing: not in '%s%s', not in %s, not in the build tree '%s'", executableDir.c_str(),
              InstalledDataFromBinary(), kDataDirVariable, BuildTreeDataRoots().empty() ? "" : BuildTreeDataRoots()[0].c_str());
    return false;
  }
  for (const std::string& root : roots) LOG_DEBUG("data folder: %s", root.c_str());
  Resources::SetRoots(roots);
  return true;
}

void Application::ReportFatalError() {
  // Windowed, the player may have started the game from a menu with no
  // terminal: the reason is shown in a box as well as logged.
  if (options_.headless) return;
  std::string message = LastLoggedError();
  if (message.empty()) message = "The game could not start.";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Leapstone", message.c_str(), device_ ? device_->window() : nullptr);
}

void Application::Shutdown() {
  if (engine_) {
    engine_->scenes().UnloadAll();
    engine_->FlushDestroys();
  }
  UninstallEngineSystems();
  engine_.reset();
  device_.reset();
  if (SDL_WasInit(0)) SDL_Quit();
}

bool Application::QuitRequested() {
  // A headless run reads no input from SDL, but SDL turns SIGTERM and SIGINT
  // into a quit event only while its queue is pumped.
  SDL_PumpEvents();
  bool quit = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (quit) LOG_INFO("quit requested (a signal); ending the run");
  return quit;
}

bool Application::PumpEvents() {
  SDL_Event ev;
  Input& in = engine_->input();
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: return false;
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_ESCAPE) return false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          in.FeedDown({float(ev.button.x), float(ev.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          in.FeedUp({float(ev.button.x), float(ev.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) in.FeedMove({float(ev.motion.x), float(ev.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger is the pointer; other fingers are ignored.
        int w = 0, h = 0;
        SDL_GetWindowSize(device_->window(), &w, &h);
        Vec2 canvas = device_->WindowToCanvas({ev.tfinger.x * float(w), ev.tfinger.y * float(h)});
        int finger = int(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN && touchFinger_ < 0) {
          touchFinger_ = finger;
          in.FeedDown(canvas);
        } else if (finger == touchFinger_) {
          if (ev.type == SDL_FINGERMOTION) {
            in.FeedMove(canvas);
          } else {
            in.FeedUp(canvas);
            touchFinger_ = -1;
          }
        }
        break;
      }
      default: break;
    }
  }
  return true;
}

nlohmann::ordered_json Application::DumpState() const {
  nlohmann::ordered_json j;
  j["frame"] = engine_ ? engine_->time().frameCount : 0;
  nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
  if (engine_)
    for (auto& s : engine_->scenes().scenes()) scenes.push_back(s->name());
  j["scenes"] = scenes;
  if (engine_)
    if (auto* render = engine_->GetSystem<RenderSystem>()) j["drawnFrames"] = render->framesDrawn();
  if (engine_ && Platform::IsInstalled()) {
    LanguageInfo lang = Platform::Language().Get();
    j["device"] = {{"language", ToString(lang.language)}, {"code", lang.code}};
  }
  if (hooks_.dumpState) hooks_.dumpState(j);
  return j;
}

bool Application::WriteOutputs() {
  bool ok = true;
  if (!options_.screenshot.empty() && device_ && device_->isOpen()) {
    if (!device_->SaveScreenshot(options_.screenshot)) ok = false;  // the device's line names the file
  }
  if (!options_.dumpState.empty()) {
    std::string text = DumpState().dump(2);
    if (options_.dumpState == "-") {
      std::printf("%s\n", text.c_str());
      std::fflush(stdout);
    } else {
      std::ofstream out(options_.dumpState);
      if (out) out << text << "\n" << std::flush;
      if (!out) {
        LOG_ERROR("state dump '%s' cannot be written: %s", options_.dumpState.c_str(), std::strerror(errno));
        ok = false;
      }
    }
  }
  if (engine_) engine_->trace().Close();
  return ok;
}

}  // namespace engine
