#pragma once
// Shared reading rules of the game's "|"-separated text databases.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DeviceLanguage.h"

namespace game::textdb {

/// True for the white space the databases trim (space, tab, CR, LF, VT, FF).
bool IsSpace(char c);
/// `s` without white space at both ends.
std::string_view Trim(std::string_view s);
/// Splits at every `sep` (empty parts kept).
std::vector<std::string_view> Split(std::string_view s, char sep);
/// A text field: empty when blank, else unchanged.
std::string Field(std::string_view field);
/// Every backslash-n pair becomes a line feed.
std::string ReplaceLineBreaks(std::string s);
/// The game's language choice: Japanese and Korean pick their own text,
/// any other language the English one.
const std::string& Choose(engine::Language language, const std::string& ko, const std::string& en,
                          const std::string& ja);

}  // namespace game::textdb
