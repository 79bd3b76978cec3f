// Fuzz target: the text databases (localized texts, tutorial texts).
#include "FuzzSupport.h"
#include "game/services/LocalizedManager.h"
#include "game/services/TutorialTextImporter.h"

// Gives the same text to both parsers and looks up six ids, among them 0 and -1; the results are
// dropped, since only failing to return normally matters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::SetLogQuiet(true), true);
  (void)quiet;
  std::string text = fuzz::Text(data, size);
  auto entries = game::LocalizedManager::ParseDatabase(text);
  for (int id : {0, 1, 2, 7, 99, -1})
    if (auto t = game::TutorialTextImporter::FindTutorialTextData(text, id)) (void)t;
  (void)entries;
  return 0;
}
