/*
 * Parses text into a JSON value through a callback that watches nesting, and turns what the parser
 * throws into a false return with a reason and an empty value.
 */
#include "engine/io/JsonText.h"

#include <stdexcept>

namespace engine {

namespace {

struct TooDeep {};

}  // namespace

bool JsonText::Parse(const std::string& text, Json& out, std::string& why, int maxDepth) {
  try {
    out = Json::parse(text, [maxDepth](int depth, Json::parse_event_t event, Json&) {
      // The outermost container starts at depth 0, so with maxDepth 2 a third nested array throws.
      // Returning false would merely drop that value and parse on.
      if (depth >= maxDepth &&
          (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
        throw TooDeep{};
      return true;
    });
    return true;
  } catch (const TooDeep&) {
    why = "not JSON (arrays and objects nested more than " + std::to_string(maxDepth) + " deep)";
  } catch (const Json::exception& e) {
    why = std::string("not JSON (") + e.what() + ")";
  } catch (const std::exception& e) {  // out of memory and the like
    why = std::string("not readable (") + e.what() + ")";
  }
  out = Json();
  return false;
}

}  // namespace engine
