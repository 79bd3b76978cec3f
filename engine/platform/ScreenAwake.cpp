#include "engine/platform/ScreenAwake.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

void DesktopScreenAwake::KeepAwake(bool on) {
  on_ = on;
  // Without a video system (a headless run) there is no screen to keep lit;
  // the request is still remembered and reported.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  if (Engine* e = Engine::TryGet()) e->trace().Emit("screen.awake", {{"on", on}});
}

}  // namespace engine
