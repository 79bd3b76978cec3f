#pragma once
// TutorialTextImporter: look-ups in the tutorial text database
// "Datas/Tutorial/TutorialTextDB", one line per tutorial: id|ko|en|ja. The
// database is read afresh at every look-up; nothing of it stays in memory.
#include <optional>
#include <string_view>

#include "game/services/TutorialTextData.h"

namespace game {

class TutorialTextImporter {
 public:
  TutorialTextImporter() = delete;

  static constexpr const char* kDatabasePath = "Datas/Tutorial/TutorialTextDB";

  /// The tutorial `id`, or none when no line has it or its line is short.
  static std::optional<TutorialTextData> GetTutorialTextData(int id);
  /// The same look-up in a database text already read.
  static std::optional<TutorialTextData> FindTutorialTextData(std::string_view database, int id);
};

}  // namespace game
