/*
 * Finds one tutorial's texts by scanning the database line by line for its id. The file is
 * resolved and read on every look-up, and a missing file, an unreadable file and an unknown id all
 * give no result.
 */
#include "game/services/TutorialTextImporter.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/services/TextDatabase.h"

namespace game {

namespace {
// An optional sign and digits; anything else (or out of range) counts as 0.
int ParseId(std::string_view s) {
  // from_chars accepts a minus sign but not a plus, so the plus is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Parsing must reach the end of the text: "12a" stops at the "a" and gives 0.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return 0;
  return v;
}
}  // namespace

std::optional<TutorialTextData> TutorialTextImporter::FindTutorialTextData(std::string_view database, int id) {
  for (std::string_view line : textdb::Split(textdb::Trim(database), '\n')) {
    auto fields = textdb::Split(line, '|');
    std::string_view first = textdb::Trim(fields[0]);
    if (first.empty()) continue;
    if (ParseId(first) != id) continue;
    // The first line with the id decides: if it is short, the search ends even when a later line
    // repeats the id.
    if (fields.size() < 4) return std::nullopt;
    return TutorialTextData{id, textdb::Field(fields[1]), textdb::Field(fields[2]), textdb::Field(fields[3])};
  }
  return std::nullopt;
}

std::optional<TutorialTextData> TutorialTextImporter::GetTutorialTextData(int id) {
  std::string file = engine::Resources::Resolve(kDatabasePath, {".txt"});
  if (file.empty()) {
    LOG_ERROR("tutorial texts: '%s' is missing", kDatabasePath);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LOG_ERROR("tutorial texts: '%s' cannot be read", file.c_str());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, and the result holds copies, so no view
  // outlives its text.
  return FindTutorialTextData(text.str(), id);
}

}  // namespace game
