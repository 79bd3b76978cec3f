/*
 * Lays out the popup that presents another game and hands its widgets to an OtherGameView, which
 * fills them when it starts. Build leaves the title and description empty, while the heading and
 * the button label carry text database ids.
 */
#include "game/menu/OtherGamesPopupScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/Const.h"
#include "game/menu/MenuUi.h"
#include "game/menu/OtherGameView.h"
#include "game/menu/VideoPlayer.h"

namespace game {

using engine::GameObject;
using engine::ui::TextAnchor;

void OtherGamesPopupScene::Start() {
  popupSceneName = Const::POPUP_MAIN_OTHER_GAMES_KEY;
  CommonPopupScene::Start();
}

void OtherGamesPopupScene::Build(engine::Scene& scene) {
  namespace ub = uibuild;
  namespace mu = menuui;
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {640, 1040});
  f.root->AddComponent<OtherGamesPopupScene>();
  // The inset of 110 keeps the heading clear of the close button, which reaches 22 + 92 / 2 = 68
  // units in from the panel's right edge.
  mu::LocalizedLabel(mu::TopStrip("heading_text", *f.bg, 64, 60, 110), 21, 40, mu::kInk, TextAnchor::MiddleCenter);
  mu::CloseIconButton(*f.bg);

  GameObject& content = ub::Stretched("content", *f.bg);
  auto& view = content.AddComponent<OtherGameView>();
  view.titleText = &mu::FitLabel(mu::TopStrip("title_text", content, 140, 72, 40), "", 52,
                                 engine::Color{0.62f, 0.28f, 0.12f, 1}, TextAnchor::MiddleCenter, false);

  // The clip, 360 x 240 pixels shown at one and a half times, in a dark frame.
  ub::Fill(ub::Element("screen", content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -196}, {556, 376}), mu::kInk);
  // OtherGameView looks this object up by name below its own, so the name and the parent must
  // stay. Starting 8 units lower than the dark frame and 16 smaller each way, it leaves a border
  // of 8.
  GameObject& video = ub::Element("video_player", content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -204}, {540, 360});
  auto& raw = video.AddComponent<engine::ui::RawImage>();
  raw.raycastTarget = false;
  auto& player = video.AddComponent<VideoPlayer>();
  player.targetImage = &raw;
  player.isLooping = true;
  player.playOnAwake = true;

  // The frame above ends at 196 + 376 = 572 and this text runs from 592 to 862; the download
  // button's top is at 1040 - 144 = 896.
  GameObject& info = ub::Element("content_text", content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -592}, {-70, 270});
  view.contentText = &mu::FitLabel(info, "", 32, mu::kInk, TextAnchor::MiddleCenter, false);

  GameObject& download = ub::Element("btn_download", content, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 44}, {300, 100});
  view.btnDownload = &mu::SpriteButton(download, mu::kPrimaryPlate, engine::ui::ImageType::Sliced);
  mu::LocalizedLabel(ub::Element("label", download, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-36, -20}), 22, 38,
                     engine::Color::White(), TextAnchor::MiddleCenter);
}

}  // namespace game
