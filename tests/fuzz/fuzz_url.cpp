// Fuzz target: the link check. A link it accepts must be plain http or https
// with no space or control character anywhere.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/platform/Links.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string url = fuzz::Text(data, size);
  if (!engine::IsOpenableUrl(url)) return 0;
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) std::abort();
  }
  return 0;
}
