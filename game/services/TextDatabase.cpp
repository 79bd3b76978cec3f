/*
 * Cuts database text into lines and fields, cleans the fields and picks one of three texts by
 * language. Trimming and splitting return views into the caller's text, which must outlive them;
 * the field and line-break steps return strings of their own.
 */
#include "game/services/TextDatabase.h"

namespace game::textdb {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // Runs one step past the end to add the last part. "a||b" gives "a", "" and "b"; an empty text
  // gives one empty part, so callers may read element 0 unchecked.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

std::string Field(std::string_view field) {
  if (Trim(field).empty()) return "";
  return std::string(field);
}

std::string ReplaceLineBreaks(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has no partner and is copied as it is.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Returns a reference to one of the arguments, so they must outlive its use.
const std::string& Choose(engine::Language language, const std::string& ko, const std::string& en,
                          const std::string& ja) {
  if (language == engine::Language::Japanese) return ja;
  if (language == engine::Language::Korean) return ko;
  return en;
}

}  // namespace game::textdb
