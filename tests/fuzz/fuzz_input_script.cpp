// Fuzz target: the input script reader, and feeding what it read for the
// first frames.
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/app/InputScript.h"
#include "engine/core/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::InputScript script;
  std::string error;
  if (!script.Parse(fuzz::Text(data, size), "fuzz.txt", error)) return 0;
  engine::Input input;
  auto locate = [](const std::string& path, engine::Vec2& at) {
    at = {float(path.size()), 1};
    return path.size() % 2 == 0;
  };
  const long last = std::min<long>(script.LastFrame(), 600);
  for (long f = 1; f <= last; ++f) {
    input.BeginFrame();
    if (!script.Apply(f, input, locate, error)) break;
  }
  return 0;
}
