#pragma once
// The Tiled project of the stages, made from the component registry: one
// Tiled class per stage-object kind a map can place (each template built on
// a stage object, and each stage-object component type), its members the
// kind's layout fields with the template's values or the component's own
// defaults, the enumerations those fields use, and the commands that play
// the edited map in the game.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tiledproject {

using Json = nlohmann::ordered_json;

/// The whole project file (needs the game's components registered).
Json BuildProject();
/// How many stage-object kinds the project holds.
size_t KindCount(const Json& project);
/// "Kind" or "Kind.field" for each kind or member of `wanted` that `committed` lacks.
std::vector<std::string> MissingFrom(const Json& wanted, const Json& committed);

}  // namespace tiledproject
