// Fuzz target: the Tiled map reader, parser and builder (with the game's
// component types, so every property reaches a real field).
#include "FuzzSupport.h"
#include "engine/io/TiledMap.h"
#include "game/GameRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (fuzz::World(), game::RegisterGameComponents(), true);
  (void)registered;
  fuzz::WriteAsset("Maps/Fuzz.tmj", data, size);
  fuzz::Clean(engine::TiledMap::Instantiate("Maps/Fuzz"));
  return 0;
}
