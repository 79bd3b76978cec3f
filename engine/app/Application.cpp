#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/DataPaths.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/WindowState.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameFeed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/io/SaveWriter.h"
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
  SetLogVerbosity(options_.verbose ? LogVerbosity::Verbose
                  : options_.quiet ? LogVerbosity::Quiet
                                   : LogVerbosity::Normal);
  if (!options_.replayFile.empty() && !options_.inputFile.empty()) {
    std::fprintf(stderr, "leapstone: --replay and --input cannot be used together\n");
    return 2;
  }
  if (options_.replayFiles.size() <= 1) return PlayTurn(0);
  // Several replays: each is played as its own run would play it (a fresh
  // engine and stage, the save folder as the one before left it), in one
  // process that opens the window and the libraries once. The run's status
  // is the first turn's that was not 0; every turn is played.
  int status = 0;
  for (size_t turn = 0; turn < options_.replayFiles.size(); ++turn) {
    options_.replayFile = options_.replayFiles[turn];
    const int s = PlayTurn(turn);
    if (status == 0) status = s;
    if (!device_) break;  // the window or the engine could not start: nothing more can be played
  }
  return status;
}

int Application::PlayTurn(size_t turn) {
  turn_ = turn;
  std::string error;
  script_ = InputScript{};
  hasScript_ = false;
  quit_ = false;
  forcedExit_ = -1;
  touchFinger_ = -1;
  background_ = false;
  const bool several = options_.replayFiles.size() > 1;
  if (several) {
    std::printf("replay %zu of %zu: %s\n", turn + 1, options_.replayFiles.size(), options_.replayFile.c_str());
    std::fflush(stdout);
  }
  std::string scriptFile = !options_.replayFile.empty() ? options_.replayFile : options_.inputFile;
  // A replay the game reads itself (a recorded clear) is not an input script.
  const bool gameReplay = !options_.replayFile.empty() && hooks_.ownsReplayFile && hooks_.ownsReplayFile(scriptFile);
  if (!scriptFile.empty() && !gameReplay) {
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
  if (!(engine_ ? Restart() : Init())) {
    ReportFatalError();
    device_.reset();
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
  // Windowed, a frame starts no sooner than the display shows one: where
  // presenting does not wait for the display (no vsync, or nothing changed
  // on screen and nothing was presented) the loop sleeps instead of spinning.
  const Uint64 framePeriod = Uint64(freq / DisplayRate());
  Uint64 nextFrame = last;
  Uint64 reportedAt = last;
  long loopsSinceReport = 0;
  unsigned long long unloadsSeen = 0;
  RenderDevice::RedrawCounts reported;
  int exitStatus = 0;
  // Frames of the run: the script's clock and --frames. They are the engine's
  // frames too, except while the window is minimised or in the background,
  // when the run goes on but the game does not advance.
  long frame = 0;
  auto windowEvents = [this](const InputEvent& ev) { DeliverThroughWindow(ev); };
  while (!quit_) {
    ++frame;
    if (frameLimit >= 0 && frame > frameLimit) break;
    engine_->input().BeginFrame();
    if (hasScript_ && !script_.Apply(frame, engine_->input(), locator_, error, windowEvents)) {
      LOG_ERROR("%s", error.c_str());
      exitStatus = 1;
      break;
    }
    if (!PumpEvents()) break;
    if (background_) {
      // Nobody looks: no game time passes, the music waits. Windowed, sleep
      // until the window system says something.
      if (!options_.headless) SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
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
    if (hasScript_)
      if (float scripted = script_.StepFor(frame); scripted > 0) dt = scripted;
    const bool draw = drawEvery || (wantsShot && frame == frameLimit);
    // A recorded play may run several engine frames in one turn (shown at
    // twice the speed, or recorded at a higher rate): only the last is drawn.
    FrameFeed* feed = engine_->frameFeed();
    const int runs = feed ? std::max(1, feed->FramesFor(dt)) : 1;
    for (int run = 0; run < runs; ++run) {
      if (run > 0) engine_->input().BeginFrame();
      if (render) render->SetDrawing(draw && run == runs - 1);
      feed = engine_->frameFeed();  // the feed may have ended in the frame before
      engine_->Frame(feed ? feed->NextStep(dt) : dt);
      if (engine_->quitRequested()) break;
    }
    if (draw) {
      device_->Present();
      lastDrawn = frame;
    }
    if (engine_->quitRequested()) break;
    if (hooks_.shouldQuit && hooks_.shouldQuit(*this)) break;
    if (!options_.headless) {
      if (const unsigned long long unloads = engine_->scenes().unloads(); unloads != unloadsSeen) {
        // A scene went away (the loading screen, a stage): what it and its
        // loading freed goes back to the system instead of staying in the heap.
        unloadsSeen = unloads;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
      }
      ++loopsSinceReport;
      if (const Uint64 now = SDL_GetPerformanceCounter(); now - reportedAt >= Uint64(freq * 10)) {
        // For measuring a window's cost (--verbose): how its frames were drawn.
        const RenderDevice::RedrawCounts& r = device_->redraws();
        LOG_DEBUG(
            "frames in %.1f s: %ld, presented %llu, drawn in full %llu, in part %llu, unchanged %llu (drift held %llu)",
            double(now - reportedAt) / freq, loopsSinceReport, r.presented - reported.presented,
            r.full - reported.full, r.partial - reported.partial, r.skipped - reported.skipped, r.held - reported.held);
        reported = r;
        reportedAt = now;
        loopsSinceReport = 0;
      }
      nextFrame += framePeriod;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now < nextFrame)
        SDL_Delay(Uint32(double(nextFrame - now) * 1000.0 / freq));
      else if (now - nextFrame > framePeriod)
        nextFrame = now;  // fell behind (a long frame): no catching up
    }
  }
  SaveWindowState();
  // A run that ended on its own (a replay's verdict, a quit) had its last
  // frame undrawn: draw the state it ended in for the screenshot.
  if (wantsShot && render && lastDrawn != long(engine_->time().frameCount)) {
    render->Draw();
    device_->Present();
  }
  if (forcedExit_ >= 0)
    exitStatus = forcedExit_;
  else if (exitStatus == 0 && hooks_.exitCode)
    exitStatus = hooks_.exitCode(*this);
  SaveWriter::FlushAll();  // every save is on the disk (and in the trace) before the outputs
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
  LOG_DEBUG("start-up: SDL ready at %.1f ms", Trace::MillisecondsSinceStart());
  engine_ = std::make_unique<Engine>();
  engine_->random().Seed(options_.seed);
  if (!options_.trace.empty() && !engine_->trace().Open(options_.trace)) return false;

  device_ = std::make_unique<RenderDevice>();
  RenderDevice::Options ro;
  ro.headless = options_.headless;
  ro.deferPictures = options_.headless && !options_.renderAll;
  // A window keeps what it shows and draws only what changed;
  // LEAPSTONE_REDRAW_ALL=1 draws every frame in full (to compare).
  const char* redrawAll = SDL_getenv("LEAPSTONE_REDRAW_ALL");
  ro.retained = !options_.headless && !(redrawAll && redrawAll[0] == '1');
  // Slow drifts (the home screen's clouds) take their one-pixel steps
  // together, at most 15 times a second, not each on a frame of its own.
  ro.driftHold = 1.0 / 15.0;
  // The canvas is always the 720-wide 9:16 one; --size and the saved state
  // choose the window it is shown in.
  if (options_.sizeGiven || options_.headless) {
    ro.windowWidth = options_.width;
    ro.windowHeight = options_.height;
  } else if (std::optional<WindowState> saved = WindowState::Load(options_.saveDir)) {
    ro.windowWidth = saved->width;
    ro.windowHeight = saved->height;
    ro.hasWindowPosition = true;
    ro.windowX = saved->x;
    ro.windowY = saved->y;
    ro.fullscreen = saved->fullscreen;
    KeepOnADisplay(ro);
  }
  if (!device_->Open(ro)) return false;
  // The window's first show and hide as it opens are not the player's doing.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  if (ro.fullscreen && ro.windowWidth > 0)  // opened full screen: the window it came from
    windowedRect_ = {ro.windowX, ro.windowY, ro.windowWidth, ro.windowHeight};
  RememberWindowedRect();
  LOG_DEBUG("start-up: window open at %.1f ms", Trace::MillisecondsSinceStart());
  InstallEngineSystems(*this);
  LOG_DEBUG("start-up: engine (and sound device) ready at %.1f ms", Trace::MillisecondsSinceStart());
  return true;
}

bool Application::Restart() {
  // What the last turn left: its scenes and objects, its systems. The
  // window, the libraries and the loaded assets stay.
  engine_->scenes().UnloadAll();
  engine_->FlushDestroys();
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  engine_->random().Seed(options_.seed);
  if (!options_.trace.empty() && !engine_->trace().Open(options_.trace, /*append=*/options_.trace != "-")) return false;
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
              InstalledDataFromBinary(), kDataDirVariable,
              BuildTreeDataRoots().empty() ? "" : BuildTreeDataRoots()[0].c_str());
    return false;
  }
  for (const std::string& root : roots) LOG_DEBUG("data folder: %s", root.c_str());
  Resources::SetRoots(roots);
  return true;
}

double Application::DisplayRate() const {
  SDL_DisplayMode mode;
  const int display = device_ && device_->window() ? SDL_GetWindowDisplayIndex(device_->window()) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 24 &&
      mode.refresh_rate <= 480)
    return double(mode.refresh_rate);
  return 60.0;  // not told: the common rate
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

bool Application::PumpEvents() {
  SDL_Event ev;
  Input& in = engine_->input();
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:  // closing the window quits at once; headless, SIGTERM or SIGINT
        if (options_.headless) LOG_INFO("quit requested (a signal); ending the run");
        return false;
      case SDL_KEYDOWN: {
        if (ev.key.repeat) break;
        const SDL_Keycode key = ev.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
          in.FeedBack();  // the screen's own back action
        } else if (key == SDLK_F11 ||
                   ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT))) {
          const bool full = device_->ToggleFullscreen();
          if (!full && windowedRect_.w > 0) {
            // Back to the size and place it had; not every window manager restores them.
            SDL_SetWindowSize(device_->window(), windowedRect_.w, windowedRect_.h);
            SDL_SetWindowPosition(device_->window(), windowedRect_.x, windowedRect_.y);
          }
          engine_->trace().Emit("window", {{"state", full ? "fullscreen" : "windowed"}});
        }
        break;
      }
      case SDL_WINDOWEVENT:
        OnWindowEvent(ev.window.event);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        device_->Invalidate(true);  // what the textures held is gone
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        SetBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetBackground(false);
        break;
      // Mouse positions arrive in canvas pixels: the renderer maps them from
      // the window (its logical size), letterbox and scale included.
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
          in.FeedDown({float(ev.button.x), float(ev.button.y)});
          engine_->trace().Emit("pointer", {{"x", ev.button.x}, {"y", ev.button.y}});
        }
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
        // The first finger is the pointer; other fingers are ignored. The
        // renderer already gives finger positions as 0..1 of the canvas
        // (not of the window), so they only need the canvas size.
        Vec2 canvas{ev.tfinger.x * float(device_->width()), ev.tfinger.y * float(device_->height())};
        int finger = int(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN && touchFinger_ < 0) {
          touchFinger_ = finger;
          in.FeedDown(canvas);
          engine_->trace().Emit("pointer", {{"x", int(canvas.x)}, {"y", int(canvas.y)}});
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
      default:
        break;
    }
  }
  return true;
}

void Application::OnWindowEvent(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetBackground(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      SetBackground(false);
      device_->Invalidate(false);  // shown again: present the kept picture
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
      RememberWindowedRect();
      device_->Invalidate(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      device_->Invalidate(false);  // uncovered: its picture is shown again
      break;
    default:
      break;
  }
}

void Application::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (background) SaveWriter::FlushAll();  // a backgrounded game may be ended without a word
  if (AudioSystem* audio = engine_->GetSystem<AudioSystem>()) audio->SetPaused(background);
  engine_->input().FeedUp(engine_->input().pointerPosition());  // a press does not outlast leaving
  engine_->trace().Emit("window", {{"state", background ? "background" : "foreground"}});
  LOG_DEBUG("window %s: the game %s", background ? "left the foreground" : "is back", background ? "waits" : "goes on");
}

void Application::DeliverThroughWindow(const InputEvent& ev) {
  SDL_Window* window = device_->window();
  if (!window) return;
  const Uint32 id = SDL_GetWindowID(window);
  SDL_Event e{};
  switch (ev.kind) {
    case InputEvent::Kind::Down:
    case InputEvent::Kind::Up:
    case InputEvent::Kind::Move: {
      // A mouse event in window pixels, or a click's canvas point shown in the window.
      Vec2 at = ev.mouse ? ev.position : device_->CanvasToWindow(ev.position);
      if (ev.kind == InputEvent::Kind::Down)
        engine_->trace().Emit(ev.finger ? "finger" : "mouse", {{"x", int(at.x)}, {"y", int(at.y)}});
      if (ev.finger) {
        // Touch screens report fingers as 0..1 of the window.
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        e.type = ev.kind == InputEvent::Kind::Down ? SDL_FINGERDOWN
                 : ev.kind == InputEvent::Kind::Up ? SDL_FINGERUP
                                                   : SDL_FINGERMOTION;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.windowID = id;
        e.tfinger.x = at.x / float(std::max(w, 1));
        e.tfinger.y = at.y / float(std::max(h, 1));
        e.tfinger.pressure = 1;
      } else if (ev.kind == InputEvent::Kind::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = int(at.x);
        e.motion.y = int(at.y);
      } else {
        e.type = ev.kind == InputEvent::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = ev.kind == InputEvent::Kind::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
      }
      SDL_PushEvent(&e);
      break;
    }
    case InputEvent::Kind::Key: {
      std::string name = ev.path;
      Uint16 mod = KMOD_NONE;
      if (name.rfind("alt+", 0) == 0) {
        mod = KMOD_LALT;
        name.erase(0, 4);
      }
      const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
      if (key == SDLK_UNKNOWN) {
        LOG_ERROR("input line %d: no key is named '%s'", ev.line, name.c_str());
        break;
      }
      for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        e = SDL_Event{};
        e.type = type;
        e.key.windowID = id;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
      }
      break;
    }
    case InputEvent::Kind::Window: {
      if (ev.path == "resize") {
        SDL_SetWindowSize(window, ev.width, ev.height);
      } else if (ev.path == "hide") {
        SDL_HideWindow(window);
      } else if (ev.path == "show") {
        SDL_ShowWindow(window);
      } else {
        // Minimising is the window manager's to do and to report; the report
        // is sent here too, so a desktop without one (or the headless
        // driver) tells the game the same.
        const bool minimize = ev.path == "minimize";
        if (minimize)
          SDL_MinimizeWindow(window);
        else
          SDL_RestoreWindow(window);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = minimize ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&e);
      }
      break;
    }
    case InputEvent::Kind::Click:
    case InputEvent::Kind::Step:
      break;
  }
}

void Application::RememberWindowedRect() {
  SDL_Window* window = device_ ? device_->window() : nullptr;
  if (!window || device_->isFullscreen()) return;
  if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window, &windowedRect_.x, &windowedRect_.y);
  SDL_GetWindowSize(window, &windowedRect_.w, &windowedRect_.h);
}

void Application::SaveWindowState() {
  if (options_.headless || !device_ || !device_->window() || windowedRect_.w <= 0) return;
  WindowState s;
  s.x = windowedRect_.x;
  s.y = windowedRect_.y;
  s.width = windowedRect_.w;
  s.height = windowedRect_.h;
  s.fullscreen = device_->isFullscreen();
  s.Save(options_.saveDir);
}

void Application::KeepOnADisplay(RenderDevice::Options& ro) {
  // A display unplugged since the last run must not leave the window out of sight.
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayUsableBounds(i, &b) != 0) continue;
    const bool cornerInside = ro.windowX >= b.x - ro.windowWidth / 2 && ro.windowX < b.x + b.w - 64 &&
                              ro.windowY >= b.y && ro.windowY < b.y + b.h - 64;
    if (cornerInside) {
      ro.windowWidth = std::min(ro.windowWidth, b.w);
      ro.windowHeight = std::min(ro.windowHeight, b.h);
      return;
    }
  }
  ro.hasWindowPosition = false;
  SDL_Rect b;
  if (displays > 0 && SDL_GetDisplayUsableBounds(0, &b) == 0) {
    ro.windowWidth = std::min(ro.windowWidth, b.w);
    ro.windowHeight = std::min(ro.windowHeight, b.h);
  }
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
  if (device_ && device_->window()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(device_->window(), &w, &h);
    Rect c = device_->CanvasInWindow();
    j["window"] = {{"width", w},
                   {"height", h},
                   {"fullscreen", device_->isFullscreen()},
                   {"background", background_},
                   {"soundPaused", engine_->GetSystem<AudioSystem>() && engine_->GetSystem<AudioSystem>()->paused()},
                   {"canvas", {c.x, c.y, c.w, c.h}}};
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
    // Several replays: one line each, in the order played.
    const bool several = options_.replayFiles.size() > 1;
    std::string text = DumpState().dump(several ? -1 : 2);
    if (options_.dumpState == "-") {
      std::printf("%s\n", text.c_str());
      std::fflush(stdout);
    } else {
      std::ofstream out(options_.dumpState, several && turn_ > 0 ? std::ios::app : std::ios::trunc);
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
