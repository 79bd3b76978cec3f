// tiledproject: writes the Tiled project of the stages (assets/Leapstone.tiled-project)
// from what the game registers, so a designer picks a stage-object class in
// Tiled and gets its layout fields with the defaults the game would use.
//   tiledproject OUT.tiled-project          writes the project
//   tiledproject --check FILE.tiled-project fails (status 1) when a kind the game
//                                            registers, or one of its fields, is missing
// Regenerate after adding a kind or a field: cmake --build build --target tiled_project
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/GameRegistration.h"
#include "tools/tiledproject/TiledProject.h"

int main(int argc, char** argv) {
  bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (!(argc == 2 && argv[1][0] != '-') && !check) {
    std::fprintf(stderr, "usage: tiledproject OUT.tiled-project | tiledproject --check FILE.tiled-project\n");
    return 2;
  }
  const std::string file = argv[argc - 1];
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SetLogVerbosity(engine::LogVerbosity::Quiet);
  game::RegisterGameComponents();
  const tiledproject::Json project = tiledproject::BuildProject();
  if (!check) {
    std::ofstream out(file, std::ios::trunc);
    out << project.dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "tiledproject: '%s' cannot be written\n", file.c_str());
      return 1;
    }
    std::printf("tiledproject: wrote %zu kinds to %s\n", tiledproject::KindCount(project), file.c_str());
    return 0;
  }
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "tiledproject: '%s' cannot be read\n", file.c_str());
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  tiledproject::Json committed = tiledproject::Json::parse(ss.str(), nullptr, false);
  std::vector<std::string> missing = tiledproject::MissingFrom(project, committed);
  for (const std::string& m : missing) std::printf("missing from %s: %s\n", file.c_str(), m.c_str());
  if (!missing.empty()) {
    std::printf("regenerate it with: cmake --build build --target tiled_project\n");
    return 1;
  }
  std::printf("%s has every kind the game registers with all of its fields\n", file.c_str());
  return 0;
}
