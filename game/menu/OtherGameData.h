#pragma once
// OtherGameData: one of the maker's other games, a line of the list
// "OtherGameMovie/OtherGameData".
#include <string>

namespace game {

struct OtherGameData {
  std::string UID;
  std::string MovieFileName;  ///< the clip below "OtherGameMovie/"
  int sizeX = 0;              ///< pixels (read, not used)
  int sizeY = 0;              ///< pixels (read, not used)
  std::string IOSLink;        ///< the other phone platform's store (read, not used)
  std::string AOSLink;        ///< opened by the download button
  std::string GameNameEn, GameNameKo, GameNameJp;
  std::string GameInfoEn, GameInfoKo, GameInfoJp;
};

}  // namespace game
