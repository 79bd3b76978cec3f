#pragma once
// TutorialTextData: one entry of the tutorial text database. Texts keep their
// backslash-n pairs; whoever shows them turns those into line breaks.
#include <string>

namespace game {

struct TutorialTextData {
  int id = 0;      ///< tutorial id
  std::string ko;  ///< Korean text
  std::string en;  ///< English text
  std::string ja;  ///< Japanese text
};

}  // namespace game
