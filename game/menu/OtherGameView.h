#pragma once
// OtherGameView: the other-games popup's content. Each time the popup opens
// it reads the list of the maker's other games, leaves this game's own line
// out, picks one of the others at random and shows its name, description
// and clip, with a download button that opens its store page.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/OtherGameData.h"

namespace game {

class VideoPlayer;

class OtherGameView : public engine::Component {
 public:
  const char* TypeName() const override { return "OtherGameView"; }

  static constexpr const char* kDataPath = "OtherGameMovie/OtherGameData";
  static constexpr const char* kMovieFolder = "OtherGameMovie/";

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> contentText;
  std::vector<OtherGameData> otherDatas;
  /// The player on the child "video_player".
  engine::Ref<VideoPlayer> videoPlayer;
  engine::Ref<engine::ui::Button> btnDownload;
  int currentID = 0;

  /// Reads the list and shows one game.
  void Start() override;
  /// Opens the store page of the game shown.
  void OnClickDownload();

  /// The games on offer in a list text: one slot per line kept (blank lines
  /// and this game's own line are left out). A line with fewer than twelve
  /// fields keeps what it has; `parseError` then tells which line it was.
  static std::vector<OtherGameData> ParseOtherGames(std::string_view text, const std::string& fileForLog,
                                                    std::string* parseError);
};

}  // namespace game
