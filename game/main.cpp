// Leapstone: the game binary.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
  engine::Application app;
  engine::AppHooks hooks;
  hooks.start = [](engine::Application& a) {
    a.engine().scenes().Register("IntroScene", [](engine::Scene&) {});
    a.engine().scenes().LoadSceneNow("IntroScene", engine::LoadMode::Single);
    return true;
  };
  return app.Run(argc, argv, std::move(hooks));
}
