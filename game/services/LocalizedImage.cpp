/*
 * Waits frame by frame until the localization manager reports its load complete, then sets the
 * sprite for the device language once; a later language change is not followed.
 */
#include "game/services/LocalizedImage.h"

#include "engine/core/GameObject.h"
#include "game/services/LocalizedManager.h"

namespace game {

engine::Routine LocalizedImage::IDataLoadUpdate() {
  while (!LocalizedManager::Instance().GetLocalizedLoadCompleted()) co_await engine::NextFrame();
  language = LocalizedManager::Instance().GetSystemLanguage();
  if (!image) image = gameObject().GetComponent<engine::ui::Image>();
  engine::ui::Image* target = image.Get();
  // Without an image here the routine ends with nothing changed.
  if (!target) co_return;
  target->sprite = language == engine::Language::Korean ? koSp : language == engine::Language::Japanese ? jaSp : enSp;
}

}  // namespace game
