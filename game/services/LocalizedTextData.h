#pragma once
// LocalizedTextData: one entry of the localized text database.
#include <string>

namespace game {

struct LocalizedTextData {
  std::string ko;  ///< Korean text
  std::string en;  ///< English text
  std::string ja;  ///< Japanese text
};

}  // namespace game
