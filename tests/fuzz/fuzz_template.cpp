// Fuzz target: the template reader and the template builder (with the
// game's component types).
#include "FuzzSupport.h"
#include "engine/io/Template.h"
#include "game/GameRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (fuzz::World(), game::RegisterGameComponents(), true);
  (void)registered;
  fuzz::WriteAsset("Prefabs/Templates/Fuzz.json", data, size);
  fuzz::Clean(engine::Template::Instantiate("Fuzz"));
  return 0;
}
