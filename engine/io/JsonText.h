#pragma once
// JsonText: the one way the asset readers turn a file's text into JSON.
// Every fault of the text (not JSON, a number beyond the double range,
// nesting deeper than any asset needs) comes back as a reason for the
// reader's log line, never as an exception or a deep recursion later.
#include <string>

#include "engine/io/FieldContext.h"

namespace engine {

class JsonText {
 public:
  /// Arrays and objects inside one another, at most (assets nest a few levels).
  static constexpr int kMaxDepth = 128;

  /// Parses `text` into `out`; false with `why` set ("not JSON (...)").
  static bool Parse(const std::string& text, Json& out, std::string& why, int maxDepth = kMaxDepth);
};

}  // namespace engine
