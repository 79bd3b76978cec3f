/*
 * Fills a label's font and text once the manager has loaded. A routine started with the component
 * waits for the load, then takes typed or database text by the sign of the id; a later id change
 * writes to the label directly.
 */
#include "game/services/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "game/services/LocalizedManager.h"
#include "game/services/TextDatabase.h"

namespace game {

void LocalizedText::OnLocalizedStart() {
  if (!text) text = gameObject().GetComponent<engine::ui::Text>();
  StartRoutine(IDataLoadUpdate());
}

engine::Routine LocalizedText::IDataLoadUpdate() {
  while (!LocalizedManager::Instance().GetLocalizedLoadCompleted()) co_await engine::NextFrame();
  language = LocalizedManager::Instance().GetSystemLanguage();
  if (textID < 0)
    DirectTextData();
  else
    LoadTextData();
}

void LocalizedText::DirectTextData() {
  engine::ui::Text* label = text.Get();
  if (!label) return;
  label->font = LocalizedManager::Instance().GetFont(language);
  label->text = textdb::Choose(language, koString, enString, jaString);
}

void LocalizedText::LoadTextData() {
  engine::ui::Text* label = text.Get();
  if (!label) return;
  LocalizedManager& m = LocalizedManager::Instance();
  label->font = m.GetFont(language);
  label->text = m.GetLocalizedTextData(textID, language);
}

// Does not wait for the load. The id is stored first, so a start-up routine still waiting picks it
// up when it resumes.
void LocalizedText::SetChangeTextID(int id) {
  textID = id;
  // This may run before the component has started, so the label is looked up here too.
  if (!text) text = gameObject().GetComponent<engine::ui::Text>();
  language = LocalizedManager::Instance().GetSystemLanguage();
  LoadTextData();
}

}  // namespace game
