/*
 * Shows one randomly chosen entry from a text list of games. Start loads the list, ParseOtherGames
 * turns its '|'-separated lines into records, and the index of the pick goes into currentID, from
 * which OnClickDownload later finds the store link. otherDatas therefore has to keep its order
 * while the view is in use. A list that is missing or has no entries ends Start early, with the
 * download button disabled and no listener attached.
 */
#include "game/menu/OtherGameView.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "game/core/Const.h"
#include "game/menu/VideoPlayer.h"
#include "game/services/LocalizedManager.h"
#include "game/services/TextDatabase.h"

namespace game {

namespace {

constexpr size_t kFieldCount = 12;
constexpr const char* kParseErrorPrefix = "파싱에러 : ";

// Accepts only a field that is a number from end to end: "360" gives 360, while "360px", " 360",
// an empty field or a value too large for an int gives 0.
int IntField(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

}  // namespace

std::vector<OtherGameData> OtherGameView::ParseOtherGames(std::string_view text, const std::string& fileForLog,
                                                          std::string* parseError) {
  std::vector<OtherGameData> games;
  int lineNumber = 0;
  for (std::string_view line : textdb::Split(textdb::Trim(text), '\n')) {
    ++lineNumber;
    // A file saved with Windows line ends would leave a stray return on the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (textdb::Trim(line).empty()) continue;
    std::vector<std::string_view> f = textdb::Split(line, '|');
    // Checked before a slot is added, so this game's own line leaves no empty record behind.
    if (f[0] == Const::GAME_UID) continue;
    OtherGameData& d = games.emplace_back();
    // The order is that of the columns in the list, not of the struct: AOSLink comes before
    // IOSLink. Entries 2 and 3 are null because those columns hold numbers, which the loop stores
    // separately; they must never be dereferenced.
    std::string* texts[] = {&d.UID,        &d.MovieFileName, nullptr,       nullptr,
                            &d.AOSLink,    &d.IOSLink,       &d.GameNameEn, &d.GameNameKo,
                            &d.GameNameJp, &d.GameInfoEn,    &d.GameInfoKo, &d.GameInfoJp};
    for (size_t i = 0; i < kFieldCount; ++i) {
      // A line "a|b|360" fills UID, MovieFileName and sizeX, then stops at i = 3 with "has 3 of 12
      // fields", and sizeY stays 0. Fields past the twelfth are ignored.
      if (i >= f.size()) {
        std::string error = "line " + std::to_string(lineNumber) + " has " + std::to_string(f.size()) + " of " +
                            std::to_string(kFieldCount) + " fields";
        LOG_WARN("%s: %s; the missing fields stay empty", fileForLog.c_str(), error.c_str());
        if (parseError) *parseError = error;
        break;
      }
      if (i == 2)
        d.sizeX = IntField(f[i]);
      else if (i == 3)
        d.sizeY = IntField(f[i]);
      else
        *texts[i] = std::string(f[i]);
    }
  }
  return games;
}

void OtherGameView::Start() {
  std::string error;
  auto data = engine::Resources::Load<engine::TextAsset>(kDataPath);
  if (!data) LOG_ERROR("OtherGameView: the list '%s' cannot be read; no game shown", kDataPath);
  otherDatas = data ? ParseOtherGames(data->text, kDataPath, &error) : std::vector<OtherGameData>{};
  if (!error.empty())
    if (engine::ui::Text* t = contentText.Get()) t->text = kParseErrorPrefix + error;

  if (engine::Transform* child = gameObject().transform().Find("video_player"))
    videoPlayer = child->gameObject().GetComponent<VideoPlayer>();

  // Reached both when the file could not be read and when it held nothing but blank lines and this
  // game's own line.
  if (otherDatas.empty()) {
    LOG_WARN("OtherGameView: '%s' offers no other game", kDataPath);
    if (engine::ui::Button* b = btnDownload.Get()) b->SetInteractable(false);
    return;
  }
  currentID = engine::Engine::Get().random().Range(0, int(otherDatas.size()));

  LocalizedManager& localized = LocalizedManager::Instance();
  engine::Language language = localized.GetSystemLanguage();
  if (engine::ui::Text* t = titleText.Get()) t->font = localized.GetFont(language);
  if (engine::ui::Text* t = contentText.Get()) t->font = localized.GetFont(language);

  const OtherGameData& game = otherDatas[size_t(currentID)];
  const std::string& name = textdb::Choose(language, game.GameNameKo, game.GameNameEn, game.GameNameJp);
  const std::string& info = textdb::Choose(language, game.GameInfoKo, game.GameInfoEn, game.GameInfoJp);
  if (engine::ui::Text* t = titleText.Get()) t->text = textdb::ReplaceLineBreaks(name);
  if (engine::ui::Text* t = contentText.Get()) t->text = textdb::ReplaceLineBreaks(info);

  if (VideoPlayer* player = videoPlayer.Get()) {
    std::string clip = std::string(kMovieFolder) + game.MovieFileName;
    player->SetClip(game.MovieFileName.empty() ? nullptr : engine::LoadMovieClip(clip));
  }
  engine::Resources::UnloadUnusedAssets();

  if (engine::ui::Button* b = btnDownload.Get()) b->onClick.AddListener([this] { OnClickDownload(); });
  if (auto* e = engine::Engine::TryGet())
    e->trace().Emit("menu.othergame", {{"uid", game.UID}, {"title", titleText ? titleText->text : ""}});
}

void OtherGameView::OnClickDownload() {
  // currentID is 0 before anything is picked, so it is the size check that keeps an empty list
  // from being indexed.
  if (currentID < 0 || size_t(currentID) >= otherDatas.size()) return;
  engine::Platform::Links().OpenUrl(otherDatas[size_t(currentID)].AOSLink);
}

}  // namespace game
