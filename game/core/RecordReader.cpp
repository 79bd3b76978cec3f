/*
 * Moves single members of a parsed record into typed fields and pulls numbers back into their
 * ranges. Each Read looks its member up by name, checks the JSON type and assigns the field only
 * when the whole value is acceptable, so a failed read leaves the earlier value in place. The
 * Clamp overloads work on a field already filled. Wrong types and out-of-range numbers both go
 * through NoteRepair and a warning, while a missing member is passed over silently.
 */
#include "game/core/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace game {

// Callers return false straight after this without touching the field, which is how the default
// named in the message survives.
void RecordReader::WrongType(const char* name, const char* type) const {
  NoteRepair();
  LOG_WARN("saved record '%s': member '%s' is not %s; kept its default", key_.c_str(), name, type);
}

bool RecordReader::Read(const nlohmann::json& j, const char* name, bool& field) const {
  auto it = j.find(name);
  // A missing member is not a repair: nothing is logged or noted, and false is the only sign of
  // it.
  if (it == j.end()) return false;
  if (!it->is_boolean()) {
    WrongType(name, "a boolean");
    return false;
  }
  field = it->get<bool>();
  return true;
}

namespace {
// Integers written as 3.0 by another writer still count as integers.
bool AsInteger(const nlohmann::json& v, long long lo, long long hi, long long& out) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<unsigned long long>();
      // Compared while still unsigned, since a value above the signed maximum could turn negative
      // in the cast and slip under the upper bound. With int limits, 3000000000 is refused here.
      if (u > static_cast<unsigned long long>(hi)) return false;
      out = static_cast<long long>(u);
    } else {
      out = v.get<long long>();
    }
    return out >= lo && out <= hi;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 passes and becomes 3; 3.5 fails because its floor differs, and 3e9 fails the upper bound
    // of an int.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi)) return false;
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}
}  // namespace

bool RecordReader::Read(const nlohmann::json& j, const char* name, int& field) const {
  auto it = j.find(name);
  if (it == j.end()) return false;
  long long v = 0;
  // The int limits are applied here, so the narrowing cast below cannot lose anything.
  if (!AsInteger(*it, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
    WrongType(name, "a 32-bit integer");
    return false;
  }
  field = int(v);
  return true;
}

bool RecordReader::Read(const nlohmann::json& j, const char* name, std::int64_t& field) const {
  auto it = j.find(name);
  if (it == j.end()) return false;
  long long v = 0;
  if (!AsInteger(*it, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), v)) {
    WrongType(name, "a 64-bit integer");
    return false;
  }
  field = v;
  return true;
}

bool RecordReader::Read(const nlohmann::json& j, const char* name, double& field) const {
  auto it = j.find(name);
  if (it == j.end()) return false;
  // Whole numbers are accepted too, so a stored 2 reads as 2.0.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    WrongType(name, "a number");
    return false;
  }
  field = it->get<double>();
  return true;
}

bool RecordReader::Read(const nlohmann::json& j, const char* name, std::vector<int>& field) const {
  auto it = j.find(name);
  if (it == j.end()) return false;
  if (!it->is_array()) {
    WrongType(name, "an array");
    return false;
  }
  // Elements are gathered in a local list so that one bad element rejects the whole array: [1, 2,
  // "x"] leaves the field as it was. An empty array is valid and empties the field.
  std::vector<int> out;
  out.reserve(it->size());
  for (const auto& e : *it) {
    long long v = 0;
    if (!AsInteger(e, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
      WrongType(name, "an array of integers");
      return false;
    }
    out.push_back(int(v));
  }
  field = std::move(out);
  return true;
}

bool RecordReader::Read(const nlohmann::json& j, const char* name, std::vector<bool>& field) const {
  auto it = j.find(name);
  if (it == j.end()) return false;
  if (!it->is_array()) {
    WrongType(name, "an array");
    return false;
  }
  std::vector<bool> out;
  out.reserve(it->size());
  for (const auto& e : *it) {
    // Only true and false count; a 0 or 1 rejects the array.
    if (!e.is_boolean()) {
      WrongType(name, "an array of booleans");
      return false;
    }
    out.push_back(e.get<bool>());
  }
  field = std::move(out);
  return true;
}

bool RecordReader::Read(const nlohmann::json& j, const char* name, std::vector<double>& field) const {
  auto it = j.find(name);
  if (it == j.end()) return false;
  if (!it->is_array()) {
    WrongType(name, "an array");
    return false;
  }
  std::vector<double> out;
  out.reserve(it->size());
  for (const auto& e : *it) {
    if (!e.is_number() || !std::isfinite(e.get<double>())) {
      WrongType(name, "an array of numbers");
      return false;
    }
    out.push_back(e.get<double>());
  }
  field = std::move(out);
  return true;
}

namespace {
// Numbers in log lines as the record writes them.
template <class T>
std::string Shown(T v) {
  // Going through JSON lets one %s in the log format serve integers and doubles alike.
  return nlohmann::json(v).dump();
}
}  // namespace

template <class T>
bool RecordReader::ClampNumber(const char* name, T& field, Range<T> range) const {
  // Both ends belong to the range, so a value equal to either is left alone and no repair is
  // noted.
  if (field >= range.lo && field <= range.hi) return false;
  // Kept for the log line, because the clamp overwrites the field.
  const T was = field;
  field = std::clamp(field, range.lo, range.hi);
  NoteRepair();
  LOG_WARN("saved record '%s': member '%s' was %s, outside %s..%s; read as %s", key_.c_str(), name, Shown(was).c_str(),
           Shown(range.lo).c_str(), Shown(range.hi).c_str(), Shown(field).c_str());
  return true;
}

bool RecordReader::Clamp(const char* name, int& field, Range<int> range) const {
  return ClampNumber(name, field, range);
}
bool RecordReader::Clamp(const char* name, std::int64_t& field, Range<std::int64_t> range) const {
  return ClampNumber(name, field, range);
}
bool RecordReader::Clamp(const char* name, double& field, Range<double> range) const {
  return ClampNumber(name, field, range);
}

template <class T>
bool RecordReader::ClampArray(const char* name, std::vector<T>& field, Range<T> range) const {
  // Counting first gives one repair and one warning per array, however many elements were moved.
  // With a range of 0..10, {-1, 5, 12} becomes {0, 5, 10} and the count is 2. The array's length
  // never changes.
  int outside = 0;
  for (T& v : field)
    if (v < range.lo || v > range.hi) {
      v = std::clamp(v, range.lo, range.hi);
      ++outside;
    }
  if (outside == 0) return false;
  NoteRepair();
  LOG_WARN("saved record '%s': member '%s' held %d values outside %s..%s; each read as the nearest end", key_.c_str(),
           name, outside, Shown(range.lo).c_str(), Shown(range.hi).c_str());
  return true;
}

bool RecordReader::Clamp(const char* name, std::vector<int>& field, Range<int> range) const {
  return ClampArray(name, field, range);
}
bool RecordReader::Clamp(const char* name, std::vector<double>& field, Range<double> range) const {
  return ClampArray(name, field, range);
}

}  // namespace game
